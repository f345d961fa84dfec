#include "server/play_gives.h"

#include "server/campaign.h"
#include "server/lobby.h"
#include "server/offers.h"

namespace sixfold::server {

PlayGives::PlayGives(const Catalogue& catalogue, const Campaign& campaign, const Lobby& lobby,
                     const Offers& offers, std::span<const std::vector<Reward>> questRewards)
    : catalogue_(&catalogue) {
    const NewPlayer& kit = lobby.newPlayer;
    heroes_.insert(kit.starters.begin(), kit.starters.end());
    addAll(kit.gifts);
    for (const Letter& letter : kit.letters) addAll(letter.attachments);
    for (const auto& [code, letter] : lobby.coupons) addAll(letter.attachments);
    for (const Board& board : lobby.boards) addAll(board.days);
    for (const Goods& goods : lobby.goods) addAll(goods.contents);
    for (const Stage& stage : campaign.stages) {
        if (stage.firstWinReward) add(*stage.firstWinReward);
        if (stage.bestRankReward) add(*stage.bestRankReward);
        for (const Drop& drop : stage.drops)
            if (drop.chance > 0) add(drop.reward);
    }
    for (const auto& shelf : offers.shop.shelves)
        for (const Ware& ware : shelf) add(ware.goods);
    for (const std::vector<Reward>& rewards : questRewards) addAll(rewards);
    const auto addDraws = [&](const DropTable& drops) {
        for (const auto& [reward, perMillion] : drops.lines)
            if (perMillion > 0) add(reward);
    };
    for (const SummonCard& card : offers.summons) {
        addDraws(card.drops);
        if (card.epicSouls > 0) items_.insert(kEpicSoul);
    }
    // A chest is opened once it is given, a hero is recruited once its price can be paid, and a hero given
    // again brings its grade's duplicate souls: each may give what opens another, so they are taken until
    // nothing more comes. Any hero is counted as given twice, since a reach must not fall short of play.
    for (std::size_t known = 0; known != heroes_.size() + items_.size();) {
        known = heroes_.size() + items_.size();
        for (const Chest& chest : offers.chests)
            if (items_.contains(chest.id)) addDraws(chest.drops);
        for (const HeroDef& hero : catalogue.heroes) {
            if (hero.playable() && campaign.chapterThatGives(hero.id) == kNone && canPay(hero))
                heroes_.insert(hero.id);
        }
        for (const int id : heroes_) {
            const HeroDef& hero = catalogue.heroes.at(id);
            const GradeRule* grade = catalogue.grades.find(hero.grade);
            if (grade && grade->duplicateSouls > 0) items_.insert(hero.soulItem);
            if (grade && grade->duplicateEpicSouls > 0) items_.insert(kEpicSoul);
        }
    }
}

void PlayGives::add(const Reward& reward) {
    if (reward.amount <= 0) return;
    if (reward.type == RewardType::kHero)
        heroes_.insert(reward.id);
    else if (reward.type == RewardType::kItem)
        items_.insert(reward.id);
    else
        wealth_.insert(reward.type);
}

void PlayGives::addAll(std::span<const Reward> rewards) {
    for (const Reward& reward : rewards) add(reward);
}

// A recruit is paid in one of the ways that its grade offers, each of which costs more than 0.
bool PlayGives::canPay(const HeroDef& hero) const {
    const GradeRule* grade = catalogue_->grades.find(hero.grade);
    if (!grade) return false;
    const SoulPrice& price = grade->exchange;
    return (price.souls > 0 && items_.contains(hero.soulItem)) ||
           (price.epicSouls > 0 && items_.contains(kEpicSoul)) ||
           (price.runes > 0 && (gives(RewardType::kRunes) || gives(RewardType::kPremiumRunes)));
}

bool PlayGives::gives(RewardType type, int id) const {
    if (type == RewardType::kHero) return heroes_.contains(id);
    if (type == RewardType::kItem) return items_.contains(id);
    return wealth_.contains(type);
}

std::vector<const ItemDef*> PlayGives::items(ItemKind kind) const {
    std::vector<const ItemDef*> found;
    for (const int id : items_) {
        const ItemDef* item = catalogue_->items.find(id);
        if (item && item->kind == kind) found.push_back(item);
    }
    return found;
}

}  // namespace sixfold::server
