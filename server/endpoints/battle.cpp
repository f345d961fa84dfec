// The start and the end of a battle. The fight itself runs on the client.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "server/army.h"
#include "server/endpoints.h"
#include "server/held_for_you.h"
#include "server/progress.h"
#include "server/rewards.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kNoStarters = 91096;
constexpr int kStageLocked = 91169;
constexpr int kNotEnoughStamina = 91170;
constexpr int kNotEnoughPasses = 91171;
constexpr int kNoOpenBattle = 91172;
constexpr int kReportDoesNotMatch = 91181;

constexpr int kOwnSide = 1;
constexpr int kEnemySide = 2;
constexpr int kDestroyed = 10;  // the last of the client's unit states

constexpr int kLossExpPercent = 25;
// A loss's share of a stage's experience is no more than the whole, which fits an int.
static_assert(kLossExpPercent >= 0 && kLossExpPercent <= 100);
constexpr int kAffectionForVictory = 50;
constexpr int kAffectionForRout = -25;
constexpr int kInjuryChance = 40;
constexpr int kDungeonDraws = 3;

// How one of the player's units came out of the battle.
struct Outcome {
    Unit& unit;
    bool destroyed;
};

void payEntry(Player& player, const Stage& stage) {
    Wallet& wallet = player.wallet;
    if (stage.dungeon == 0) {
        require(wallet.stamina.amount >= stage.cost, kNotEnoughStamina);
        wallet.stamina.amount -= stage.cost;
        player.count(Deed::kSpendStamina, stage.cost);
        return;
    }
    int& passes = wallet.passes.at(stage.dungeon - 1).amount;
    const int free = std::max(0, stage.cost - passes);
    require(wallet.freePasses >= free, kNotEnoughPasses);
    passes -= stage.cost - free;
    wallet.freePasses -= free;
}

void addFighter(Reply& reply, const Request& request, const Player& owner, const Unit& unit, int side,
                int strength) {
    const Catalogue& catalogue = request.catalogue;
    reply.add("unit", unitRow(catalogue, owner, unit, strength).add("uIdx", unit.id).add("side", side));
    for (const int id : unit.heroes) {
        if (id == kNone) continue;
        const Hero& hero = owner.heroes.at(id);
        reply.add("hero", heroRow(catalogue, owner, hero, id, request.now));
        // A skill is announced with its hero's picture, so faceless officers have none.
        if (skinOf(catalogue, hero).hasPicture)
            reply.add("skill", skillRow(catalogue, hero, id, request.now));
    }
}

// A battle still open is given up: what was paid for it stays paid.
Reply startBattle(Request& request) {
    Player& player = request.player;
    const Stage* stage = request.campaign.stages.find(request.form.number("sIdx"));
    require(stage && isOpen(*stage, player), kStageLocked);
    // What the battle wins is sent on at its end, which is never refused, so the box is looked at now.
    requireRoomForLetters(player);
    payEntry(player, *stage);
    player.battle = {.stage = stage->id};
    if (stage->dungeon == 0) player.lastStage = stage->id;

    Reply reply;
    reply.list("skill");
    for (const auto& [id, unit] : player.units) {
        if (!unit.starter) continue;
        player.battle.units.push_back(id);
        addFighter(reply, request, player, unit, kOwnSide, 100);
    }
    require(!player.battle.units.empty(), kNoStarters);
    const Player enemy = enemyOf(*stage);
    for (const auto& [id, unit] : enemy.units)
        addFighter(reply, request, enemy, unit, kEnemySide, stage->strength);
    return reply;
}

// The report must name each unit that set out, once.
std::vector<Outcome> readOutcomes(Request& request, std::vector<int> unreported) {
    std::vector<Outcome> outcomes;
    for (int place = 0; request.form.has("uIdx" + std::to_string(place)); ++place) {
        const int id = request.form.number("uIdx" + std::to_string(place));
        const int state = request.form.number("uState" + std::to_string(place));
        require(std::erase(unreported, id) == 1 && state >= 0 && state <= kDestroyed, kReportDoesNotMatch);
        outcomes.push_back({request.player.units.at(id), state == kDestroyed});
    }
    require(unreported.empty(), kReportDoesNotMatch);
    return outcomes;
}

// The best rank for no unit lost, and one less for each third of the army.
int rankOf(const std::vector<Outcome>& outcomes) {
    if (outcomes.empty()) return 0;  // the record's model refuses a battle that no unit set out for
    const auto lost = std::ranges::count(outcomes, true, &Outcome::destroyed);
    const auto thirdsLost = (3 * lost + std::ssize(outcomes) - 1) / std::ssize(outcomes);
    return kBestRank - static_cast<int>(thirdsLost);
}

void giveExperience(Reply& reply, Request& request, Unit& unit, int exp) {
    const Catalogue& catalogue = request.catalogue;
    const SoldierClass& soldiers = catalogue.classes.at(unit.soldierClass);
    const int levelBefore = unit.level;
    const int levelsGained = addExperience(catalogue, unit, exp);
    reply.add("unit", {{"uIdx", unit.id},
                       {"pLv", levelsGained},
                       {"pExp", levelBefore < catalogue.maxLevel() ? exp : 0},
                       {"nLv", levelBefore},
                       {"hName", catalogue.heroes.at(unit.heroes.front()).nameText()},
                       {"cName", soldiers.nameText()},
                       {"cImg", soldiers.image()}});
}

void changeAffection(Reply& reply, const Catalogue& catalogue, Hero& hero, int change) {
    const int before = hero.affection;
    if (catalogue.heroes.at(hero.id).hasAffection()) {
        // Affection won under a catalogue of a higher cap is kept under a lower one.
        const int most = std::max(before, catalogue.limits.maxAffection);
        hero.affection = std::clamp(before + change, hero.married ? before : 0, most);
    }
    reply.add("hAff", {{"hIdx", hero.id}, {"aff", hero.affection - before}, {"now", hero.affection}});
}

// Each further wound makes an injury one step worse.
void injure(Reply& reply, const Request& request, Hero& hero) {
    hero.health = std::min(hero.health + 1, request.catalogue.injuries.back().id);
    hero.healsAt = request.now + request.catalogue.injuries.at(hero.health).seconds;
    reply.add("hHurt", {{"hIdx", hero.id}, {"health", hero.health}});
}

void settleHeroes(Reply& reply, Request& request, const Outcome& outcome, bool won) {
    const int change = outcome.destroyed ? kAffectionForRout : won ? kAffectionForVictory : 0;
    for (const int id : outcome.unit.heroes) {
        if (id == kNone) continue;
        Hero& hero = request.player.heroes.at(id);
        changeAffection(reply, request.catalogue, hero, change);
        if (outcome.destroyed && request.random.chance(kInjuryChance)) injure(reply, request, hero);
    }
}

std::vector<Reward> rollDrops(const Stage& stage, Random& random) {
    std::vector<Reward> prizes;
    const auto take = [&](const Drop& drop) {
        prizes.push_back({drop.reward.type, drop.reward.id, random.between(drop.reward.amount, drop.most)});
    };
    if (stage.dungeon != 0) {
        for (int draw = 0; draw < kDungeonDraws; ++draw) {
            take(random.weighted(stage.drops, [](const Drop& drop) { return drop.chance; }));
        }
    } else {
        for (const Drop& drop : stage.drops) {
            if (random.chance(drop.chance)) take(drop);
        }
    }
    return prizes;
}

// A won fight counts whole, since its entry is paid: what cannot be held waits in the post box.
void rewardVictory(Reply& reply, Request& request, const Stage& stage, int rank) {
    StageRecord& record = request.player.stages[stage.id];
    std::vector<Reward> kept;
    const auto give = [&](const Reward& prize) {
        return grantOrKeep(request.catalogue, request.player, prize, kept);
    };
    const auto show = [&](const Reward& prize, bool forRank) {
        reply.add("reward", rewardRow(request.catalogue, give(prize)).add("gS", forRank));
    };
    if (stage.firstWinReward && record.wins == 0) show(*stage.firstWinReward, false);
    if (stage.bestRankReward && rank == kBestRank && record.rank < kBestRank)
        show(*stage.bestRankReward, true);
    for (const Reward& prize : rollDrops(stage, request.random)) show(prize, false);
    give({RewardType::kGold, 0, stage.gold});
    sendKept(request.catalogue, request.player, kept, request.now);
    raiseCount(record.wins);
    record.rank = std::max(record.rank, rank);
    request.player.count(stage.dungeon == 0 ? Deed::kWinStage : Deed::kWinDungeon);
}

Reply endBattle(Request& request) {
    const OpenBattle battle = std::exchange(request.player.battle, {});
    require(battle.stage != kNone, kNoOpenBattle);
    require(battle.stage == request.form.number("sIdx"), kReportDoesNotMatch);
    const int win = request.form.number("win");
    require(win == 0 || win == 1, kWrongInput);
    const bool won = win == 1;
    // A battle begun on a stage that a newer catalogue lacks cannot be ended; the next start gives it up.
    const Stage* const begun = request.campaign.stages.find(battle.stage);
    require(begun != nullptr, kNoOpenBattle);
    const Stage& stage = *begun;
    const std::vector<Outcome> outcomes = readOutcomes(request, battle.units);
    const int rank = won ? rankOf(outcomes) : 0;

    Reply reply;
    reply.list("hAff").list("hHurt").list("reward");
    for (const Outcome& outcome : outcomes) {
        // In 64 bits: the product passes an int from a stage's experience of 85,899,346, inside its range.
        const auto lossExp = static_cast<int>(std::int64_t{stage.exp} * kLossExpPercent / 100);
        giveExperience(reply, request, outcome.unit, won ? stage.exp : lossExp);
        settleHeroes(reply, request, outcome, won);
    }
    // Counted here, not at the start: the map tells a chapter's opening until the stage has a try.
    raiseCount(request.player.stages[stage.id].tries);
    request.player.count(Deed::kFight);
    if (won) rewardVictory(reply, request, stage, rank);
    return reply.add("main", progressRow(request).add({{"thisStage", stage.id},
                                                       {"thisDiff", stage.difficulty},
                                                       {"thisChap", stage.chapter},
                                                       {"getGold", won ? stage.gold : 0},
                                                       {"rank", rank}}));
}

}  // namespace

void addBattleEndpoints(Endpoints& endpoints) {
    endpoints.add("0910_play_start.php", startBattle);
    endpoints.add("0920_play_end.php", endBattle);
}

}  // namespace sixfold::server
