#pragma once

#include <cstdint>

namespace sixfold {

/// A seeded source of draws (SplitMix64). One seed gives the same draws on every machine, which the
/// standard library's distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// A whole number from `low` up to but not including `high`; `low` when that range is empty.
    int range(int low, int high) {
        if (high <= low) return low;
        const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
        return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
    }

    /// A number between `low` and `high`.
    float between(float low, float high) {
        return low + (high - low) * (static_cast<float>(next() >> 40) * 0x1p-24F);
    }

    /// 64 fresh bits, fit to seed another source.
    std::uint64_t next() {
        std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        return bits ^ (bits >> 31);
    }

private:
    std::uint64_t state_;
};

}  // namespace sixfold
