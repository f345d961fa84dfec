// The stage map with its stages or dungeon floors, and the sale of free passes.

#include <map>

#include "server/army.h"
#include "server/endpoints.h"
#include "server/progress.h"
#include "server/rewards.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kTooManyFreePasses = 91176;

constexpr int kFreePassPrice = 50;  // runes
constexpr int kFreePassBundle = 3;
constexpr int kMostFreePassesToBuyAt = 30;

constexpr std::size_t kEnemySlots = 12;
constexpr int kDropIdsPerStage = 100;
constexpr int kFirstPreview = 10'000;

Row freePassTerms() {
    return {{"fpBuyType", static_cast<int>(Currency::kRunes)},
            {"fpBuyNeed", kFreePassPrice},
            {"fpGetAmount", kFreePassBundle},
            {"fpMax", kMostFreePassesToBuyAt}};
}

// Fills the list "eUnit". The map shows an enemy's leader and troops with the stage's level, so one row
// serves every stage in which that kind of unit stands.
class EnemyPreviews {
public:
    EnemyPreviews(const Catalogue& catalogue, Reply& reply) : catalogue_(catalogue), reply_(reply) {}

    Row slotCells(const Stage& stage) {
        Row row;
        for (std::size_t slot = 0; slot < kEnemySlots; ++slot) {
            const bool filled = slot < stage.enemies.size();
            const std::string number = std::to_string(slot + 1);
            row.add("uI" + number, filled ? idOf(stage.enemies[slot]) : kNone)
                .add("uS" + number, filled ? 1 : kNone);
        }
        return row;
    }

private:
    int idOf(const Enemy& enemy) {
        const int freshId = kFirstPreview + static_cast<int>(ids_.size());
        const auto [entry, isNew] = ids_.try_emplace({enemy.hero, enemy.soldierClass}, freshId);
        if (isNew) {
            const Player side = enemyOf({.enemies = {enemy}});
            Unit unit = side.units.begin()->second;
            unit.id = freshId;
            reply_.add("eUnit", unitListRow(catalogue_, side, unit));
        }
        return entry->second;
    }

    const Catalogue& catalogue_;
    Reply& reply_;
    std::map<std::pair<int, int>, int> ids_;
};

Row rankRewardCells(const Catalogue& catalogue, const Stage& stage) {
    const RewardLook look = stage.bestRankReward ? describe(catalogue, *stage.bestRankReward) : kNoReward;
    return {{"sType", look.type},
            {"sIdx", look.id},
            {"sCnt", look.amount},
            {"sName", look.name},
            {"sImg", look.img}};
}

Row stageRow(const Stage& stage, const Player& player) {
    const StageRecord record = recordOf(player, stage.id);
    return {{"idx", stage.id},
            {"kind", stage.dungeon},
            {"chap", stage.chapter},
            {"num", stage.number},
            {"name", stage.name},
            {"ex", stage.description},
            {"diff", stage.difficulty},
            {"back", stage.battlefield},
            {"start", stage.openingScenario},
            {"end", stage.closingScenario},
            {"lv", stage.level},
            {"nType", stage.dungeon},
            {"nCnt", stage.cost},
            {"ableFP", stage.dungeon != 0},
            {"bOpen", 1},
            {"exp", stage.exp},
            {"gold", stage.gold},
            {"able", isOpen(stage, player)},
            {"try", record.tries},
            {"win", record.wins},
            {"cRank", record.rank}};
}

void addDrops(Reply& reply, const Request& request, const Stage& stage) {
    int id = stage.id * kDropIdsPerStage;
    const auto add = [&](const Drop& drop) {
        reply.add("reward", Row{{"idx", id++},
                                {"sIdx", stage.id},
                                {"gMin", drop.reward.amount},
                                {"gMax", drop.most},
                                {"gPer", drop.chance}}
                                .add(rewardRow(request.catalogue, drop.reward)));
    };
    if (stage.firstWinReward && recordOf(request.player, stage.id).wins == 0) {
        add({*stage.firstWinReward, stage.firstWinReward->amount, 100});
    }
    for (const Drop& drop : stage.drops) add(drop);
}

Reply showMap(Request& request) {
    const Player& player = request.player;
    const int kind = request.form.number("kind");
    require(kind == 0 || kind == 1, kWrongInput);

    Reply reply;
    reply.list("stage").list("unit").list("eUnit").list("reward");
    reply.add("data", progressRow(request)
                          .add({{"lastStage", player.lastStage}, {"chapter", request.campaign.chapters}})
                          .add(freePassTerms()));
    for (const auto& [id, unit] : player.units) {
        if (unit.starter) reply.add("unit", unitListRow(request.catalogue, player, unit));
    }
    EnemyPreviews previews(request.catalogue, reply);
    for (const Stage& stage : request.campaign.stages) {
        if ((stage.dungeon != 0) != (kind == 1)) continue;
        reply.add("stage", stageRow(stage, player)
                               .add(previews.slotCells(stage))
                               .add(rankRewardCells(request.catalogue, stage)));
        addDrops(reply, request, stage);
    }
    return reply;
}

Reply buyFreePasses(Request& request) {
    Player& player = request.player;
    require(player.wallet.freePasses < kMostFreePassesToBuyAt, kTooManyFreePasses);
    pay(player, Currency::kRunes, kFreePassPrice, request.form.number("bType"));
    grant(request, {RewardType::kFreePass, 0, kFreePassBundle});
    return Reply(kBought).add(
        "data", walletRow(player).add("freePass", player.wallet.freePasses).add(freePassTerms()));
}

}  // namespace

void addStageMapEndpoints(Endpoints& endpoints) {
    endpoints.add("0900_play.php", showMap);
    endpoints.add("0901_play_freepass_buy.php", buyFreePasses);
}

}  // namespace sixfold::server
