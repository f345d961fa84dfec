#include "server/rewards_fit.h"

#include <fmt/core.h>

#include <algorithm>

#include "server/catalogue_checks.h"
#include "server/json_file.h"
#include "server/lobby.h"
#include "server/offers.h"
#include "server/wallet.h"

namespace sixfold::server {

Holdings Holdings::ofKit(const Catalogue& catalogue, const NewPlayer& kit) {
    Holdings start(catalogue);
    // A new player's stamina is full.
    start.amounts_[{RewardType::kStamina, 0}] = kStaminaRefill.cap;
    // The pools are full at first look, and the card's may refill to the most that any pool does.
    start.freeSummons_ = kMostFreeSummons;
    for (const int hero : kit.starters) start.add({RewardType::kHero, hero});
    for (const Reward& gift : kit.gifts) start.add(gift);
    return start;
}

Holdings Holdings::ofNewPlayer(const Catalogue& catalogue, const NewPlayer& kit) {
    Holdings start = ofKit(catalogue, kit);
    start.addLetters(kit.letters);
    start.useHeldItems();
    return start;
}

void Holdings::addLetters(std::span<const Letter> letters) {
    for (const Letter& letter : letters)
        for (const Reward& attachment : letter.attachments) add(attachment);
}

void Holdings::use(const ItemDef& item, std::int64_t count) {
    const std::int64_t given = std::int64_t{item.value} * count;
    switch (item.use) {
        case ItemUse::kGold: amounts_[{RewardType::kGold, 0}] += given; return;
        case ItemUse::kStamina: amounts_[{RewardType::kStamina, 0}] += given; return;
        case ItemUse::kSummon: freeSummons_ += given; return;
        default: return;
    }
}

void Holdings::useHeldItems() {
    // A copy, since a use adds to the amounts.
    const auto held = amounts_;
    for (const auto& [kind, amount] : held) {
        if (kind.first != RewardType::kItem) continue;
        if (const ItemDef* item = catalogue_->items.find(kind.second)) use(*item, amount);
    }
}

void Holdings::addHero(int hero, std::int64_t times) {
    if (heroes_.insert(hero).second) {
        skins_.insert(catalogue_->heroes.at(hero).skins.front().id());
        --times;
    }
    const HeroDef& def = catalogue_->heroes.at(hero);
    const GradeRule* grade = catalogue_->grades.find(def.grade);
    if (times == 0 || !grade) return;
    amounts_[{RewardType::kItem, kEpicSoul}] += grade->duplicateEpicSouls * times;
    amounts_[{RewardType::kItem, def.soulItem}] += grade->duplicateSouls * times;
}

void Holdings::add(const Reward& reward, std::int64_t times) {
    if (reward.amount <= 0 || times <= 0) return;
    switch (reward.type) {
        case RewardType::kHero: addHero(reward.id, times); return;
        case RewardType::kEquipment: pieces_ += reward.amount * times; return;
        case RewardType::kSkin: {
            const std::int64_t tickets = skins_.insert(reward.id).second ? times - 1 : times;
            amounts_[{RewardType::kSkinTicket, 0}] += tickets;
            return;
        }
        case RewardType::kItem: amounts_[{reward.type, reward.id}] += reward.amount * times; return;
        default: amounts_[{reward.type, 0}] += reward.amount * times; return;
    }
}

void Holdings::addDraws(const DropTable& drops, std::int64_t draws, const Reward& withEach, int leastPieces) {
    Holdings most(*catalogue_);
    for (const auto& [reward, perMillion] : drops.lines) {
        Holdings line(*catalogue_);
        // A hero that has been drawn once is held for every draw after.
        line.heroes_ = {reward.id};
        line.skins_ = {reward.id};
        line.add(reward);
        most.pieces_ = std::max(most.pieces_, line.pieces_);
        for (const auto& [kind, amount] : line.amounts_)
            most.amounts_[kind] = std::max(most.amounts_[kind], amount);
    }
    pieces_ += std::max<std::int64_t>(most.pieces_, leastPieces) * draws;
    for (const auto& [kind, amount] : most.amounts_) amounts_[kind] += amount * draws;
    add(withEach, draws);
}

void Holdings::openHeldChests(const Table<Chest>& chests) {
    for (const Chest& chest : chests) {
        const auto held = amounts_.find({RewardType::kItem, chest.id});
        if (held == amounts_.end() || held->second == 0) continue;
        // Opening keeps room for at least a piece a chest, as play does.
        addDraws(chest.drops, held->second * catalogue_->items.at(chest.id).value, {.amount = 0}, 1);
    }
}

void Holdings::requireHeld(const Place& place, std::string_view given) const {
    const int armoury = catalogue_->limits.maxEquipment;
    if (pieces_ > armoury) {
        place.refuse(fmt::format("{} would bring a new player to {} pieces: an armoury holds {}, by {}",
                                 given, pieces_, armoury, kMaxEquipmentFrom));
    }
    if (freeSummons_ > kMostHeld) {
        place.refuse(
            fmt::format("{} would bring a new player to {} free summons: a player may hold at most {}", given,
                        freeSummons_, kMostHeld));
    }
    for (const auto& [kind, amount] : amounts_) {
        if (amount <= kMostHeld) continue;
        const auto& [type, id] = kind;
        const std::string named =
            id == 0 ? std::string(spellingOf(type).name) : fmt::format("{} {}", spellingOf(type).name, id);
        place.refuse(fmt::format("{} would bring a new player to {} of {}: a player may hold at most {}",
                                 given, amount, named, kMostHeld));
    }
}

}  // namespace sixfold::server
