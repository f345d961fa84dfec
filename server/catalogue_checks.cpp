#include "server/catalogue_checks.h"

#include <limits>

namespace sixfold::server {

void requireAbove0(const std::string& table, std::int64_t value) {
    if (value <= 0) throw std::runtime_error(fmt::format("{} is {}: it must be above 0", table, value));
}

void requireAtLeast(const std::string& table, std::int64_t value, std::int64_t least) {
    if (value < least)
        throw std::runtime_error(fmt::format("{} is {}: it must be at least {}", table, value, least));
}

void requireAtMost(const std::string& table, std::int64_t value, std::int64_t most) {
    if (value > most)
        throw std::runtime_error(fmt::format("{} is {}: it must be at most {}", table, value, most));
}

void requireNotEmpty(const std::string& table, std::size_t size) {
    if (size == 0) throw std::runtime_error(table + " is empty");
}

int fitted(const std::string& table, std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::runtime_error(fmt::format("{}: {} is past what an int holds", table, value));
    return static_cast<int>(value);
}

const HeroDef& requirePlayable(const std::string& table, const Catalogue& catalogue, int hero) {
    const HeroDef& def = requireRow(table, catalogue.heroes, hero, "hero");
    if (!def.playable())
        throw std::runtime_error(fmt::format("{}: hero {} is one that no player can own", table, hero));
    return def;
}

void requireReward(const std::string& table, const Catalogue& catalogue, const Reward& reward) {
    switch (reward.type) {
        case RewardType::kHero: requirePlayable(table, catalogue, reward.id); return;
        case RewardType::kEquipment:
            requireRow(table, catalogue.equipment, reward.id, "equipment");
            // Pieces that cannot be held wait in letters of a few each, so a larger amount would fill the
            // box.
            if (reward.amount > catalogue.limits.maxEquipment) {
                throw std::runtime_error(fmt::format("{}: {} of equipment {} is more than an armoury holds",
                                                     table, reward.amount, reward.id));
            }
            return;
        case RewardType::kItem: requireRow(table, catalogue.items, reward.id, "item"); return;
        case RewardType::kSkin: {
            // A skin's id is its hero's with the skin's number in two more digits.
            const HeroDef* hero = catalogue.heroes.find(reward.id / 100);
            if (!hero || reward.id % 100 < 0 || reward.id % 100 >= std::ssize(hero->skins))
                throw std::runtime_error(
                    fmt::format("{}: skin {} is not in the catalogue", table, reward.id));
            return;
        }
        default: return;
    }
}

void requireRewards(const std::string& table, const Catalogue& catalogue, std::span<const Reward> rewards) {
    for (const Reward& reward : rewards) requireReward(table, catalogue, reward);
}

}  // namespace sixfold::server
