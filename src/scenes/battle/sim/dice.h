#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sixfold::battle {

// The fight's only source of chance.
class Dice {
public:
    virtual ~Dice() = default;
    // From 0 to count - 1; count is at least 1.
    virtual std::int64_t below(std::int64_t count) = 0;
    // Both ends included.
    virtual float between(float low, float high) = 0;
};

// Gives the same draws for the same seed on every machine, which the standard distributions do not promise.
class SeededDice final : public Dice {
public:
    explicit SeededDice(std::uint64_t seed) : state_(seed) {}

    std::int64_t below(std::int64_t count) override;
    float between(float low, float high) override;

private:
    std::uint64_t next();

    std::uint64_t state_;
};

// The candidates of one draw, by pool position. It is reused so that a draw needs no heap.
class Lottery {
public:
    struct Ticket {
        int holder;
        std::int64_t weight;
    };

    void reserve(std::size_t count) { tickets_.reserve(count); }
    Lottery& begin() {
        tickets_.clear();
        total_ = 0;
        return *this;
    }
    void add(int holder, std::int64_t weight = 1) {
        tickets_.push_back({holder, weight});
        total_ += weight;
    }
    bool empty() const { return tickets_.empty(); }

    int drawEvenly(Dice& dice) const;
    // The first ticket whose running total reaches the draw, which favours the first by one and costs the
    // last one.
    Ticket drawByWeight(Dice& dice) const;

private:
    std::vector<Ticket> tickets_;
    std::int64_t total_ = 0;
};

}  // namespace sixfold::battle
