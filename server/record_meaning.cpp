#include "server/record_meaning.h"

#include <fmt/core.h>

#include <set>
#include <stdexcept>
#include <utility>

#include "server/catalogue_checks.h"
#include "server/rewards.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

// The ranges are the widest that any catalogue may declare, not the limits of this one: a catalogue that
// lowers a limit would otherwise lock out every player who reached the old one. Play already takes a unit
// above the last level at the last, and stops a skill or a grade at the top.
constexpr Bounds kHeld{0, kMostHeld};
constexpr Bounds kSkinNumbers{0, kSkinCount.most - 1};
constexpr Bounds kHeroAffection{0, kAffection.most};
constexpr Bounds kSkillLevels{1, kRows.most + 1};
constexpr Bounds kExperience{0, kIntMost};
constexpr Bounds kLetterRewards{0, kRewardSlots};
// What reinforcement can add to one attribute: the most of each roll, for as many as a hero may take.
constexpr std::int64_t kMostReinforced = kReinforcements.most * kAttribute.most;
constexpr Bounds kReinforced{0, kMostReinforced};

// Where a value stands: in the value of a map's entry, as maps are stored as arrays of [key, value] pairs, or
// at the top for no `map`. Every request checks every entry, so the pointer is written out only for damage.
struct Spot {
    std::string_view map;
    std::size_t index = 0;

    std::string pointer(std::string_view field) const {
        return map.empty() ? std::string(field) : fmt::format("/{}/{}/1{}", map, index, field);
    }
};

constexpr Spot kTop{};

[[noreturn]] void damaged(const std::string& pointer, std::string_view what) {
    throw std::runtime_error(fmt::format("field {} {}", pointer, what));
}

[[noreturn]] void outside(const std::string& pointer, std::int64_t value, const Bounds& bounds) {
    damaged(pointer, fmt::format("is {}: {}", value, bounds.rule()));
}

[[noreturn]] void notHeld(const std::string& pointer, std::string_view kind, int id) {
    damaged(pointer, fmt::format("names {} {}, which is not held", kind, id));
}

void requireWithin(const Spot& spot, std::string_view field, std::int64_t value, const Bounds& bounds) {
    if (!bounds.holds(value)) outside(spot.pointer(field), value, bounds);
}

// Every value of a map repeats its key as its id.
void requireKey(const Spot& spot, int key, int id) {
    if (key != id) damaged(spot.pointer("/id"), fmt::format("is {}, but its key is {}", id, key));
}

void requireHeld(const Player& player, const Spot& spot, std::string_view field, int hero) {
    if (!player.heroes.contains(hero)) notHeld(spot.pointer(field), "hero", hero);
}

void checkWallet(const Wallet& wallet) {
    requireWithin(kTop, "/wallet/gold", wallet.gold, kHeld);
    requireWithin(kTop, "/wallet/runes", wallet.runes, kHeld);
    requireWithin(kTop, "/wallet/premiumRunes", wallet.premiumRunes, kHeld);
    requireWithin(kTop, "/wallet/freePasses", wallet.freePasses, kHeld);
    requireWithin(kTop, "/wallet/skinTickets", wallet.skinTickets, kHeld);
    requireWithin(kTop, "/wallet/stamina/amount", wallet.stamina.amount, kHeld);
    for (std::size_t pass = 0; pass < wallet.passes.size(); ++pass) {
        const int amount = wallet.passes[pass].amount;
        if (!kHeld.holds(amount)) outside(fmt::format("/wallet/passes/{}/amount", pass), amount, kHeld);
    }
}

void checkItems(const Player& player) {
    std::size_t index = 0;
    // A stack of 0 holds nothing, and is read as none.
    for (const auto& [id, count] : player.items) requireWithin({"items", index++}, "", count, kHeld);
}

void checkPosts(const Player& player) {
    std::size_t index = 0;
    for (const auto& [id, post] : player.posts) {
        const Spot place{"posts", index++};
        requireKey(place, id, post.id);
        requireWithin(place, "/attachments", std::ssize(post.attachments), kLetterRewards);
        for (std::size_t slot = 0; slot < post.attachments.size(); ++slot) {
            const int amount = post.attachments[slot].amount;
            if (!kAmount.holds(amount))
                outside(place.pointer(fmt::format("/attachments/{}/2", slot)), amount, kAmount);
        }
    }
}

void checkSkin(const Player& player, const Spot& place, Hero& hero, const HeroDef& def) {
    requireWithin(place, "/skinNumber", hero.skinNumber, kSkinNumbers);
    if (hero.skinNumber >= std::ssize(def.skins)) {
        hero.skinNumber = 0;
        return;
    }
    // Every hero comes with its first skin, and wears another only once it is owned.
    const int skin = def.skins[hero.skinNumber].id();
    if (hero.skinNumber != 0 && !player.skins.contains(skin))
        notHeld(place.pointer("/skinNumber"), "skin", skin);
}

// An injury is named by its severity; one that the catalogue no longer has is over.
void checkInjury(const Catalogue& catalogue, const Spot& place, Hero& hero) {
    requireWithin(place, "/health", hero.health, kRows);
    if (hero.health > 0 && catalogue.injuries.find(hero.health) == nullptr) hero.health = 0;
}

void checkHero(const Catalogue& catalogue, const Player& player, const Spot& place, Hero& hero,
               const HeroDef& def) {
    requireWithin(place, "/gradeUps", hero.gradeUps, {0, kGrades.most - def.grade});
    requireWithin(place, "/rein", hero.rein, kReinforcements);
    const Attributes& added = hero.reinforced;
    requireWithin(place, "/reinforced/str", added.str, kReinforced);
    requireWithin(place, "/reinforced/wis", added.wis, kReinforced);
    requireWithin(place, "/reinforced/dex", added.dex, kReinforced);
    requireWithin(place, "/reinforced/luk", added.luk, kReinforced);
    requireWithin(place, "/affection", hero.affection, kHeroAffection);
    requireWithin(place, "/skillLevel", hero.skillLevel, kSkillLevels);
    checkInjury(catalogue, place, hero);
    checkSkin(player, place, hero, def);
}

// Sets aside, in `aside`, the heroes that the catalogue lacks or that are no longer a player's to own.
void checkHeroes(const Catalogue& catalogue, Player& player, SetAside& aside) {
    std::size_t index = 0;
    for (auto& [id, hero] : player.heroes) {
        const Spot place{"heroes", index++};
        requireKey(place, id, hero.id);
        const HeroDef* def = catalogue.heroes.find(id);
        if (def == nullptr || !def->playable()) {
            aside.heroes.emplace(id, hero);
        } else {
            checkHero(catalogue, player, place, hero, *def);
        }
    }
}

// Play gives each hero a unit to lead, and lets it serve in one more: as a sub hero of another unit, once.
void requireOnePlace(const Spot& place, std::size_t slot, int hero, std::set<int>& placed) {
    if (!placed.insert(hero).second)
        damaged(place.pointer(fmt::format("/heroes/{}", slot)),
                fmt::format("names hero {}, who already stands there in a unit", hero));
}

void checkUnits(const Catalogue& catalogue, const Player& player, SetAside& aside) {
    std::size_t index = 0;
    std::set<int> leading;
    std::set<int> serving;
    for (const auto& [id, unit] : player.units) {
        const Spot place{"units", index++};
        requireKey(place, id, unit.id);
        requireWithin(place, "/level", unit.level, kLevels);
        requireWithin(place, "/exp", unit.exp, kExperience);
        bool goesAside = catalogue.classes.find(unit.soldierClass) == nullptr;
        for (std::size_t slot = 0; slot < unit.heroes.size(); ++slot) {
            const int hero = unit.heroes[slot];
            if (hero == kNone && slot != 0) continue;
            if (!player.heroes.contains(hero))
                notHeld(place.pointer(fmt::format("/heroes/{}", slot)), "hero", hero);
            requireOnePlace(place, slot, hero, slot == 0 ? leading : serving);
            if (slot != 0 && hero == unit.heroes.front())
                damaged(place.pointer(fmt::format("/heroes/{}", slot)),
                        fmt::format("names hero {}, who leads this unit", hero));
            goesAside = goesAside || aside.heroes.contains(hero);
        }
        if (goesAside) aside.units.emplace(id, unit);
    }
}

void checkEquipment(const Catalogue& catalogue, Player& player, SetAside& aside) {
    std::size_t index = 0;
    std::set<std::pair<int, int>> wornSlots;
    for (auto& [id, piece] : player.equipment) {
        const Spot place{"equipment", index++};
        requireKey(place, id, piece.id);
        if (piece.wearer != kNone) requireHeld(player, place, "/wearer", piece.wearer);
        const EquipDef* def = catalogue.equipment.find(piece.kind);
        // A hero wears one piece a slot. A newer catalogue that moves a kind to another slot may leave two in
        // one; the later is taken off rather than the record refused, so that its player is not locked out.
        if (piece.wearer != kNone && def && !wornSlots.emplace(piece.wearer, def->slot()).second)
            piece.wearer = kNone;
        if (def == nullptr || aside.heroes.contains(piece.wearer)) aside.equipment.emplace(id, piece);
    }
}

// A battle names the units that set out. One that was set aside cannot report, so the battle is given up, as
// a new start would give it up.
void checkBattle(Player& player, const SetAside& aside) {
    for (std::size_t place = 0; place < player.battle.units.size(); ++place) {
        const int unit = player.battle.units[place];
        if (aside.units.contains(unit)) {
            player.battle = {};
            return;
        }
        if (!player.units.contains(unit)) notHeld(fmt::format("/battle/units/{}", place), "unit", unit);
    }
}

template <typename Map>
void takeOut(Map& from, const Map& aside) {
    for (const auto& [id, value] : aside) from.erase(id);
}

void setAside(Player& player, SetAside aside) {
    takeOut(player.heroes, aside.heroes);
    takeOut(player.units, aside.units);
    takeOut(player.equipment, aside.equipment);
    takeOut(player.items, aside.items);
    player.setAside = std::move(aside);
    if (player.heroes.contains(player.mainHero)) return;
    if (player.heroes.empty()) damaged("/heroes", "holds no hero that the catalogue has");
    player.mainHero = player.heroes.begin()->first;
}

}  // namespace

void settleRecord(const Catalogue& catalogue, Player& player) {
    checkWallet(player.wallet);
    checkItems(player);
    checkPosts(player);
    requireHeld(player, kTop, "/mainHero", player.mainHero);
    SetAside aside;
    checkHeroes(catalogue, player, aside);
    checkUnits(catalogue, player, aside);
    checkEquipment(catalogue, player, aside);
    checkBattle(player, aside);
    for (const auto& [id, count] : player.items)
        if (catalogue.items.find(id) == nullptr) aside.items.emplace(id, count);
    setAside(player, std::move(aside));
}

bool isReceivable(const Catalogue& catalogue, const Post& letter) {
    return std::ranges::all_of(letter.attachments, [&](const Reward& reward) {
        switch (reward.type) {
            case RewardType::kHero: {
                const HeroDef* hero = catalogue.heroes.find(reward.id);
                return hero != nullptr && hero->playable();
            }
            case RewardType::kEquipment: return catalogue.equipment.find(reward.id) != nullptr;
            case RewardType::kItem: return catalogue.items.find(reward.id) != nullptr;
            case RewardType::kSkin: {
                const HeroDef* hero = catalogue.heroes.find(reward.id / 100);
                return reward.id >= 0 && hero != nullptr && reward.id % 100 < std::ssize(hero->skins);
            }
            default: return true;
        }
    });
}

std::size_t receivableLetters(const Catalogue& catalogue, const Player& player) {
    return std::ranges::count_if(player.posts,
                                 [&](const auto& entry) { return isReceivable(catalogue, entry.second); });
}

void restoreSetAside(Player& player) {
    SetAside& aside = player.setAside;
    player.heroes.merge(aside.heroes);
    player.equipment.merge(aside.equipment);
    player.items.merge(aside.items);
    // A unit made while one was set aside may have taken its number, which no other field names.
    for (auto& [id, unit] : aside.units) {
        if (player.units.contains(id)) unit.id = player.units.rbegin()->first + 1;
        player.units.emplace(unit.id, unit);
    }
    aside = {};
}

}  // namespace sixfold::server
