#include "server/set_aside.h"

#include <fmt/core.h>

#include <set>
#include <utility>

#include "server/record_meaning.h"

namespace sixfold::server {
namespace {

[[noreturn]] void damaged(const std::string& pointer, std::string_view what) {
    throw RecordDamage(fmt::format("field {} {}", pointer, what));
}

// Every hero comes with its first skin, and wears another only once it is owned. One that the catalogue no
// longer has is shown as the first (skinOf()), and worn again once the catalogue has it.
void settleSkin(const Player& player, std::size_t index, const Hero& hero, const HeroDef& def) {
    if (hero.skinNumber >= std::ssize(def.skins)) return;
    const int skin = def.skins[hero.skinNumber].id();
    if (hero.skinNumber != 0 && !player.skins.contains(skin))
        damaged(fmt::format("/heroes/{}/1/skinNumber", index),
                fmt::format("names skin {}, which is not held", skin));
}

void settleHeroes(const Catalogue& catalogue, Player& player, SetAside& aside) {
    std::size_t index = 0;
    for (auto& [id, hero] : player.heroes) {
        const HeroDef* def = catalogue.heroes.find(id);
        if (def == nullptr || !def->playable()) {
            aside.heroes.emplace(id, hero);
        } else {
            settleSkin(player, index, hero, *def);
            // An injury is named by its severity; one that the catalogue no longer has is over until it has
            // it again.
            if (hero.health > 0 && catalogue.injuries.find(hero.health) == nullptr) {
                aside.injuries.emplace(id, hero.health);
                hero.health = 0;
            }
        }
        ++index;
    }
}

void setAsideUnits(const Catalogue& catalogue, const Player& player, SetAside& aside) {
    for (const auto& [id, unit] : player.units) {
        const bool lacksHero =
            std::ranges::any_of(unit.heroes, [&](int hero) { return aside.heroes.contains(hero); });
        if (lacksHero || catalogue.classes.find(unit.soldierClass) == nullptr) aside.units.emplace(id, unit);
    }
}

void setAsideEquipment(const Catalogue& catalogue, Player& player, SetAside& aside) {
    std::set<std::pair<int, int>> wornSlots;
    for (auto& [id, piece] : player.equipment) {
        const EquipDef* def = catalogue.equipment.find(piece.kind);
        // A hero wears one piece a slot. A newer catalogue that moves a kind to another slot may leave two in
        // one; the later is taken off rather than the record refused, so that its player is not locked out.
        if (piece.wearer != kNone && def && !wornSlots.emplace(piece.wearer, def->slot()).second) {
            aside.wearers.emplace(id, piece.wearer);
            piece.wearer = kNone;
        }
        if (def == nullptr || aside.heroes.contains(piece.wearer)) aside.equipment.emplace(id, piece);
    }
}

template <typename Map>
void takeOut(Map& from, const Map& aside) {
    for (const auto& [id, value] : aside) from.erase(id);
}

// The first hero still in play stands in for a main hero set aside, until the catalogue has it again.
void replaceMainHero(Player& player, SetAside& aside) {
    if (player.heroes.contains(player.mainHero)) return;
    if (player.heroes.empty()) damaged("/heroes", "holds no hero that the catalogue has");
    aside.mainHero = player.mainHero;
    aside.standIn = player.mainHero = player.heroes.begin()->first;
}

// A battle names the units that set out, and one that was set aside cannot report, so the battle is given
// up, as a new start would give it up. A shop stock that names what the catalogue lacks could be neither
// shown nor sold, so it is filled anew at the next visit.
void dropLackingParts(const Catalogue& catalogue, Player& player, const SetAside& aside) {
    if (std::ranges::any_of(player.battle.units, [&](int unit) { return aside.units.contains(unit); }))
        player.battle = {};
    const auto lacking = [&](const Ware& ware) { return !catalogueHas(catalogue, ware.goods); };
    if (std::ranges::any_of(player.shop.wares, lacking)) player.shop = {};
}

// What is set aside is put back whole: nothing of it may meet an entry of its own id.
template <typename Map>
void putBack(Map& into, Map& aside, std::string_view field) {
    into.merge(aside);
    if (!aside.empty())
        damaged(fmt::format("/{}", field),
                fmt::format("holds id {} both in play and set aside", aside.begin()->first));
}

}  // namespace

bool catalogueHas(const Catalogue& catalogue, const Reward& reward) {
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
}

void setAsideWhatIsLacking(const Catalogue& catalogue, Player& player) {
    SetAside aside;
    settleHeroes(catalogue, player, aside);
    setAsideUnits(catalogue, player, aside);
    setAsideEquipment(catalogue, player, aside);
    for (const auto& [id, count] : player.items)
        if (catalogue.items.find(id) == nullptr) aside.items.emplace(id, count);
    takeOut(player.heroes, aside.heroes);
    takeOut(player.units, aside.units);
    takeOut(player.equipment, aside.equipment);
    takeOut(player.items, aside.items);
    replaceMainHero(player, aside);
    dropLackingParts(catalogue, player, aside);
    player.setAside = std::move(aside);
}

void restoreSetAside(Player& player) {
    SetAside& aside = player.setAside;
    putBack(player.heroes, aside.heroes, "heroes");
    putBack(player.equipment, aside.equipment, "equipment");
    putBack(player.items, aside.items, "items");
    // Units made meanwhile take numbers above every unit's, set aside or not (newUnitId()); this keeps a
    // record made before that apart.
    for (auto& [id, unit] : aside.units) {
        if (player.units.contains(id)) unit.id = player.units.rbegin()->first + 1;
        player.units.emplace(unit.id, unit);
    }
    // The stand-in steps down unless the player has chosen another main hero meanwhile.
    if (aside.mainHero != kNone && player.mainHero == aside.standIn) player.mainHero = aside.mainHero;
    // An injury and a piece come back as they were unless play has changed them meanwhile: a hero hurt anew,
    // a piece worn again, or sold.
    for (const auto& [id, health] : aside.injuries) {
        const auto hero = player.heroes.find(id);
        if (hero != player.heroes.end() && hero->second.health == 0) hero->second.health = health;
    }
    for (const auto& [id, wearer] : aside.wearers) {
        const auto piece = player.equipment.find(id);
        if (piece != player.equipment.end() && piece->second.wearer == kNone &&
            player.heroes.contains(wearer))
            piece->second.wearer = wearer;
    }
    aside = {};
}

}  // namespace sixfold::server
