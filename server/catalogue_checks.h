#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/catalogue.h"
#include "server/random.h"
#include "server/reward.h"

namespace sixfold::server {

// The checks that the catalogue loaders make of what play looks up, divides by, loops on or indexes, so that
// a catalogue that play would fail on stops the server at start instead. Each throws, naming `table`; the
// loader adds the file.

void requireAbove0(const std::string& table, std::int64_t value);
void requireAtLeast(const std::string& table, std::int64_t value, std::int64_t least);
void requireAtMost(const std::string& table, std::int64_t value, std::int64_t most);
void requireNotEmpty(const std::string& table, std::size_t size);

// A sum or a product that a loader works out in 64 bits, for a field of int.
int fitted(const std::string& table, std::int64_t value);

// Play looks ids up with `at`, which fails the request every time it meets one that is missing.
template <typename Row>
const Row& requireRow(const std::string& table, const Table<Row>& rows, long long id, std::string_view kind) {
    if (const Row* row = rows.find(id)) return *row;
    throw std::runtime_error(fmt::format("{}: {} {} is not in the catalogue", table, kind, id));
}

// Rows looked up by a number that counts from 1, as a skill's level or an injury's severity does.
template <typename Row>
void requireCountedFrom1(const std::string& table, const Table<Row>& rows, std::string_view numbered) {
    for (int id = 1; id <= std::ssize(rows); ++id) {
        if (!rows.find(id))
            throw std::runtime_error(fmt::format("{}: there is none {} {}", table, numbered, id));
    }
}

// A hero that a player can be given: a villain has no soul, so a second one could not be paid in souls.
const HeroDef& requirePlayable(const std::string& table, const Catalogue& catalogue, int hero);
void requireReward(const std::string& table, const Catalogue& catalogue, const Reward& reward);
void requireRewards(const std::string& table, const Catalogue& catalogue, std::span<const Reward> rewards);

// The checks that a catalogue loader makes of each table that the dice draw from. Each throws, naming
// `table`, for a table that a draw would choke on.
inline void requireFilled(const std::string& table, std::size_t size) {
    if (size == 0) throw std::runtime_error(table + ": nothing to draw from");
}

inline void requireRange(const std::string& table, int low, int high) {
    if (high < low) {
        throw std::runtime_error(table + ": runs from " + std::to_string(low) + " down to " +
                                 std::to_string(high));
    }
}

template <typename Choices, typename WeightOf>
void requireWeights(const std::string& table, const Choices& choices, WeightOf weightOf) {
    requireFilled(table, std::size(choices));
    // A negative weight would draw at a wrong rate, and a total past int's range would overflow the draw.
    for (const auto& choice : choices) {
        if (weightOf(choice) < 0) throw std::runtime_error(table + ": a weight is below 0");
    }
    const std::int64_t total = Random::totalWeight(choices, weightOf);
    if (total == 0) throw std::runtime_error(table + ": every weight is 0");
    if (total > std::numeric_limits<int>::max()) {
        throw std::runtime_error(table + ": the weights add up past " +
                                 std::to_string(std::numeric_limits<int>::max()));
    }
}

}  // namespace sixfold::server
