/*
 * Steps a 64-bit state once per draw, scrambles it into whole numbers or fractions, and lets a
 * Lottery pick a ticket with them.
 */
#include "scenes/battle/sim/dice.h"

namespace sixfold::battle {

// SplitMix64.
std::uint64_t SeededDice::next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

// A count of 0 would divide by zero, so an empty Lottery must not be drawn from.
std::int64_t SeededDice::below(std::int64_t count) {
    return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(count));
}

// The top 24 bits fit a float exactly: 0 gives low, 16777215 gives high.
float SeededDice::between(float low, float high) {
    constexpr float kLargest24Bits = 16777215;
    return low + (high - low) * (static_cast<float>(next() >> 40) / kLargest24Bits);
}

int Lottery::drawEvenly(Dice& dice) const {
    return tickets_[static_cast<std::size_t>(dice.below(std::ssize(tickets_)))].holder;
}

Lottery::Ticket Lottery::drawByWeight(Dice& dice) const {
    const std::int64_t draw = dice.below(total_);
    std::int64_t running = 0;
    // With weights 3 and 2 the draw is 0 to 4: 0 to 3 take the first ticket, 4 the second.
    for (const Ticket& ticket : tickets_) {
        running += ticket.weight;
        if (running >= draw) return ticket;
    }
    return tickets_.back();
}

}  // namespace sixfold::battle
