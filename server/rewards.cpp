/*
 * Gives rewards to a player and describes them for replies. Granting returns what was really
 * given, which differs from what was asked when a hero or skin is already owned. Since a grant can
 * be refused for want of room, one form gives a whole list or nothing, and another, built on it,
 * sets a single refused reward aside for its caller. The describing half turns a reward into its
 * name, description and picture and writes them as cells of a Row, without touching the player.
 */
#include "server/rewards.h"

#include <algorithm>
#include <utility>

#include "server/army.h"
#include "server/belongings.h"
#include "server/refusal.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kFirstWealthDescription = 74000;  // plus the icon's number
constexpr int kSkinDescription = 74010;

// One balance of the wallet, with its name and its picture in the sheet of wealth icons.
struct Wealth {
    RewardType type;
    int name;
    int icon;
    // A function and not a member pointer, since some balances lie deeper: in an element of
    // `passes`, or inside `stamina`.
    int& (*balance)(Wallet&);
};

constexpr Wealth kWealth[] = {
    {RewardType::kGold, 90053, 0, [](Wallet& w) -> int& { return w.gold; }},
    {RewardType::kRunes, 90054, 1, [](Wallet& w) -> int& { return w.runes; }},
    {RewardType::kPremiumRunes, 90060, 2, [](Wallet& w) -> int& { return w.premiumRunes; }},
    {RewardType::kFreePass, 90055, 3, [](Wallet& w) -> int& { return w.freePasses; }},
    {RewardType::kDungeonPass1, 90056, 4, [](Wallet& w) -> int& { return w.passes[0].amount; }},
    {RewardType::kDungeonPass2, 90057, 5, [](Wallet& w) -> int& { return w.passes[1].amount; }},
    {RewardType::kDungeonPass3, 90058, 6, [](Wallet& w) -> int& { return w.passes[2].amount; }},
    {RewardType::kSkinTicket, 90059, 7, [](Wallet& w) -> int& { return w.skinTickets; }},
    {RewardType::kStamina, 90148, 9, [](Wallet& w) -> int& { return w.stamina.amount; }},
};

// The result of the search is used unchecked, so `type` must have a row in kWealth. The default
// branches of grant and describe rely on this: a reward type without a case of its own there needs
// a row.
const Wealth& wealthOf(RewardType type) {
    return *std::ranges::find(kWealth, type, &Wealth::type);
}

Reward grantHero(const Catalogue& catalogue, Player& player, int heroId) {
    if (!player.heroes.contains(heroId)) {
        addHero(catalogue, player, heroId);
        return {RewardType::kHero, heroId};
    }
    const HeroDef& hero = catalogue.heroes.at(heroId);
    const GradeRule& rule = catalogue.grades.at(hero.grade);
    // A hero already owned turns into two kinds of souls, by its grade. Only the hero's own souls
    // are returned, so a caller that shows the result does not show the epic ones.
    grant(catalogue, player, {RewardType::kItem, kEpicSoul, rule.duplicateEpicSouls});
    return grant(catalogue, player, {RewardType::kItem, hero.soulItem, rule.duplicateSouls});
}

Reward grantEquipment(const Catalogue& catalogue, Player& player, const Reward& reward) {
    const EquipDef& kind = catalogue.equipment.at(reward.id);
    // Asked for all the pieces at once, before the first is added, so that a refusal leaves no
    // part of the reward behind.
    requireArmouryRoom(catalogue, player, reward.amount);
    for (int piece = 0; piece < reward.amount; ++piece) {
        const int id = player.newSerial();
        player.equipment.emplace(id, Equipment{.id = id, .kind = kind.id});
    }
    return reward;
}

Row rowOf(const RewardLook& look, const std::string& suffix) {
    // The joined keys are temporaries that the cells only borrow. They live until the end of this
    // return statement, so the row has to be built within it. With the suffix "2" the first key is
    // gType2.
    return {{"gType" + suffix, look.type}, {"gIdx" + suffix, look.id},  {"gName" + suffix, look.name},
            {"gEx" + suffix, look.ex},     {"gImg" + suffix, look.img}, {"gAmount" + suffix, look.amount}};
}

}  // namespace

Reward grant(const Catalogue& catalogue, Player& player, const Reward& reward) {
    if (reward.amount <= 0) return reward;
    switch (reward.type) {
        case RewardType::kHero: return grantHero(catalogue, player, reward.id);
        case RewardType::kEquipment: return grantEquipment(catalogue, player, reward);
        case RewardType::kItem:
            gain(player.items[catalogue.items.at(reward.id).id], reward.amount);
            return reward;
        case RewardType::kSkin:
            // The insertion itself tells whether the skin is new: `second` is false when the
            // player had it, and nothing has changed then.
            if (player.skins.insert(catalogue.skin(reward.id).id()).second) return reward;
            // Id and amount keep their defaults, 0 and 1, so a duplicate skin is worth one ticket,
            // which the default branch adds to the wallet.
            return grant(catalogue, player, {RewardType::kSkinTicket});
        default: gain(wealthOf(reward.type).balance(player.wallet), reward.amount); return reward;
    }
}

std::optional<std::vector<Reward>> grantWhole(const Catalogue& catalogue, Player& player,
                                              std::span<const Reward> rewards) {
    // Tried first on a copy, with the post box set aside so that the trial costs the same however full it is.
    // The real player is then given the same, since granting draws on no chance; references into it stay
    // good.
    std::map<int, Post> posts = std::exchange(player.posts, {});
    Player trial = player;
    // Put back before the trial starts, so that the player has the posts again whichever way the
    // trial ends.
    player.posts = std::move(posts);
    try {
        for (const Reward& reward : rewards) grant(catalogue, trial, reward);
    } catch (const Refusal& refusal) {
        // Only a want of room counts as "does not fit". Any other refusal goes on to the caller,
        // with the rewards granted to the trial copy alone.
        if (refusal.text != kTooMuchToHold && refusal.text != kArmouryFull) throw;
        return std::nullopt;
    }
    std::vector<Reward> given;
    given.reserve(rewards.size());
    // Keeps what grant returns and not what was asked: a list naming the same new skin twice
    // yields the skin and then a ticket.
    for (const Reward& reward : rewards) given.push_back(grant(catalogue, player, reward));
    return given;
}

Reward grantOrKeep(const Catalogue& catalogue, Player& player, const Reward& reward,
                   std::vector<Reward>& kept) {
    // One reward in means one out, so front() is there whenever the grant succeeded. Otherwise the
    // reward is returned as asked, and its presence in `kept` is what tells the caller that the
    // player does not have it yet.
    if (auto given = grantWhole(catalogue, player, std::span(&reward, 1))) return given->front();
    kept.push_back(reward);
    return reward;
}

RewardLook describe(const Catalogue& catalogue, const Reward& reward) {
    const auto look = [&](int name, int ex, std::string img) {
        return RewardLook{static_cast<int>(reward.type), reward.id, name, ex, std::move(img), reward.amount};
    };
    const auto lookOf = [&](const auto& thing) {
        return look(thing.nameText(), thing.exText(), thing.image());
    };
    switch (reward.type) {
        case RewardType::kEquipment: return lookOf(catalogue.equipment.at(reward.id));
        case RewardType::kItem: return lookOf(catalogue.items.at(reward.id));
        case RewardType::kHero: {
            const HeroDef& hero = catalogue.heroes.at(reward.id);
            return look(hero.nameText(), hero.grade, hero.portrait());
        }
        case RewardType::kSkin: {
            const SkinDef& skin = catalogue.skin(reward.id);
            return look(skin.nameText(), kSkinDescription, skin.image1());
        }
        default: {
            const Wealth& wealth = wealthOf(reward.type);
            // Stamina, with icon 9, gets description 74009 and image "9".
            return look(wealth.name, kFirstWealthDescription + wealth.icon, std::to_string(wealth.icon));
        }
    }
}

Row rewardRow(const Catalogue& catalogue, const Reward& reward, const std::string& suffix) {
    return rowOf(describe(catalogue, reward), suffix);
}

Row rewardSlots(const Catalogue& catalogue, std::span<const Reward> rewards) {
    Row row;
    for (std::size_t slot = 0; slot < kRewardSlots; ++slot) {
        // Every slot is written, the unused ones with kNoReward, so the keys are the same for any
        // number of rewards. Slots count from 0 here and from 1 in the keys.
        const RewardLook look = slot < rewards.size() ? describe(catalogue, rewards[slot]) : kNoReward;
        row.add(rowOf(look, std::to_string(slot + 1)));
    }
    return row;
}

}  // namespace sixfold::server
