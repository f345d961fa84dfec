#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

namespace sixfold::server {

// The server's dice (SplitMix64). The standard distributions differ between libraries; this gives the same
// draws from the same seed everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // Both ends included.
    int between(int low, int high) {
        // A range that runs backwards would be a modulo by zero, or give a number outside it.
        if (high < low) throw std::logic_error(range(low, high) + " runs backwards");
        const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
        return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
    }

    bool chance(int percent) { return between(1, 100) <= percent; }

    // One element of `choices`, whose weights must add up to 1 or more; the loaders see to that.
    template <typename Choices, typename WeightOf>
    const auto& weighted(const Choices& choices, WeightOf weightOf) {
        const std::int64_t total = totalWeight(choices, weightOf);
        if (total < 1 || total > std::numeric_limits<int>::max()) {
            throw std::logic_error("a draw from weights that add up to " + std::to_string(total));
        }
        int ticket = between(1, static_cast<int>(total));
        auto chosen = choices.begin();
        while ((ticket -= weightOf(*chosen)) > 0) ++chosen;
        return *chosen;
    }

    template <typename Choices, typename WeightOf>
    static std::int64_t totalWeight(const Choices& choices, WeightOf weightOf) {
        std::int64_t total = 0;
        for (const auto& choice : choices) total += weightOf(choice);
        return total;
    }

private:
    static std::string range(int low, int high) {
        return "the range " + std::to_string(low) + " to " + std::to_string(high);
    }

    std::uint64_t next() {
        std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return bits ^ (bits >> 31);
    }

    std::uint64_t state_;
};

}  // namespace sixfold::server
