/*
 * Sums up a player's record as a row of cells, and builds a stage's enemies as a Player of their
 * own. The row joins wallet, passes and stage progress with tutorial flags, which are worked out
 * afresh from the record on each call and stored nowhere. Neither path changes the player it
 * reads.
 */
#include "server/progress.h"

#include <algorithm>

#include "server/army.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kFirstEnemyUnit = 10'000;
// Enemy hero keys count down from here, below kNone (-1), so that none of them reads as an empty
// slot in Unit::heroes.
constexpr int kFirstEnemyHero = -2;
constexpr int kEnemyStarters = 6;
constexpr int kLevelsPerSkillLevel = 8;

bool canGradeUp(const Catalogue& catalogue, const Player& player) {
    return std::ranges::any_of(player.heroes, [&](const auto& entry) {
        const HeroDef& def = catalogue.heroes.at(entry.first);
        const std::vector<SoulPrice>& steps = catalogue.grades.at(def.grade).steps;
        const int done = entry.second.gradeUps;
        // The number of steps done is also the index of the next one: after 2 grade-ups, steps[2]
        // holds the price. The size check must come first, since a hero with every step done would
        // index past the end.
        return done < std::ssize(steps) && steps[done].souls <= itemCount(player, def.soulItem);
    });
}

bool canReinforce(const Catalogue& catalogue, const Player& player) {
    // The player's own hero may be set aside, or missing from a record that began with other starters.
    const auto hero = player.heroes.find(kPlayerHero);
    return hero != player.heroes.end() && hero->second.rein < catalogue.limits.maxRein &&
           std::ranges::any_of(catalogue.stones, [&](const Stone& stone) {
               return stone.kind != Stone::kReset && itemCount(player, stone.id) > 0;
           });
}

bool canChangeClass(const Catalogue& catalogue, const Player& player) {
    return std::ranges::any_of(player.units, [&](const auto& entry) {
        const Unit& unit = entry.second;
        // A unit is passed over if its main hero also serves as a sub hero, whatever its level and
        // the player's gold.
        return !servesAsSubHero(player, unit.heroes.front()) &&
               std::ranges::any_of(catalogue.classChanges, [&](const ClassChange& change) {
                   return change.from == unit.soldierClass && change.level <= unit.level &&
                          change.gold <= player.wallet.gold;
               });
    });
}

bool canHeal(const Catalogue& catalogue, const Player& player) {
    return std::ranges::any_of(player.heroes, [&](const auto& entry) {
        // A hero's health is the key of its injury; where the catalogue has none under that key,
        // there is nothing to heal.
        const Injury* injury = catalogue.injuries.find(entry.second.health);
        return injury &&
               std::ranges::any_of(injury->cures, [&](int cure) { return itemCount(player, cure) > 0; });
    });
}

// A tutorial waits until the player does what it teaches, so it is due only while that can be done. They
// come one a stage.
Row tutorialCells(const Catalogue& catalogue, const Player& player) {
    const auto hasWon = [&](int stage) { return recordOf(player, stage).wins > 0; };
    return {{"tu1", hasWon(2) && canGradeUp(catalogue, player)},
            {"tu2", hasWon(3) && canReinforce(catalogue, player)},
            {"tu3", hasWon(4) && canChangeClass(catalogue, player)},
            {"tu4", hasWon(5) && canHeal(catalogue, player)},
            {"tu5", hasWon(6)}};
}

}  // namespace

Row progressRow(const Request& request) {
    const Player& player = request.player;
    return walletRow(player)
        .add(passCells(player.wallet, request.now))
        .add({{"scenario", player.scenario},
              {"nowStage", request.campaign.nextStage(player)},
              {"maxStage", request.campaign.highestOpenStage(player)}})
        .add(tutorialCells(request.catalogue, player));
}

Player enemyOf(const Stage& stage) {
    Player enemy;
    for (const Enemy& member : stage.enemies) {
        // Taken before this member's unit is inserted, so places run from 0: the first six are
        // starters, the seventh is a reserve.
        const int place = static_cast<int>(enemy.units.size());
        const int unit = kFirstEnemyUnit + place;
        const int hero = kFirstEnemyHero - place;
        // The key is made up and the catalogue id sits in `id`, unlike in an account's record, so
        // one catalogue hero can appear twice in a stage. Integer division sets the skill level:
        // stage level 7 gives 1, 8 gives 2 and 20 gives 3.
        enemy.heroes[hero] = {.id = member.hero, .skillLevel = 1 + stage.level / kLevelsPerSkillLevel};
        enemy.units[unit] = {.id = unit,
                             .level = stage.level,
                             .starter = place < kEnemyStarters,
                             .reserve = place >= kEnemyStarters,
                             .heroes = {hero, kNone, kNone, kNone},
                             .soldierClass = member.soldierClass};
    }
    return enemy;
}

}  // namespace sixfold::server
