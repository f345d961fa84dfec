/*
 * Plays the campaign day by day as a player might, and records each battle fought. Each day it
 * marches through the stages until one is refused, then spends what is left on the dungeons and
 * sleeps. Both go through playStage(), which tends the army, starts the stage on the server,
 * fights it out locally and reports the result. stagesCleared_ carries the progress from one day
 * to the next.
 */
#include "tools/campaign/campaigner.h"

#include <algorithm>

#include "scenes/battle/sim/fight.h"
#include "scenes/common/play_start.h"

namespace sixfold::campaign {
namespace {

constexpr float kLongestRealSeconds = 600;
constexpr Seconds kTimeInMenus = 45;

// The stages of one map whose `key` holds `value`, in the order in which they open.
std::vector<Reply> stagesWith(Session& session, int map, std::string_view key, int value) {
    std::vector<Reply> stages;
    for (const Reply& stage : session.call("0900_play.php", {{"kind", map}})["stage"]) {
        if (stage[key].integer() == value) stages.push_back(stage);
    }
    return stages;
}

Form reportOf(const Battle& battle) {
    Form form{{"sIdx", battle.stage}, {"win", battle.result.won}};
    int sent = 0;
    // The units are numbered from 0 in the order of the list, so the first goes out as uIdx0 with
    // uState0, and each index stays paired with its state.
    for (const auto& [unit, state] : battle.result.unitStates) {
        const std::string place = std::to_string(sent++);
        form.set({"uIdx" + place, unit}).set({"uState" + place, state});
    }
    return form;
}

}  // namespace

FightResult fight(const battle::HandOver& armies, const battle::TypeTables& tables, battle::Dice& dice) {
    battle::BattleListener nobody;
    battle::Battlefield field(armies, battle::BattleKind::Stage, {}, tables, dice, nobody);
    const float speed = battle::gameSpeed.at(field.options.setSpeed);
    // The limit is in real seconds but the battle runs in game seconds: at speed 2, 600 real
    // seconds are 1,200 in the game. The division below turns the time played back into real
    // seconds.
    const float seconds = battle::playBattle(field, kLongestRealSeconds * speed);

    // A battle cut off by the limit has no winner, so it is neither won nor decided.
    FightResult result{field.win == battle::SIDE::MY, field.win != battle::SIDE::NONE, seconds / speed};
    for (const battle::Unit& unit : field.gUnit) {
        if (unit.side == battle::SIDE::MY)
            result.unitStates.emplace_back(unit.idx, static_cast<int>(unit.bState));
    }
    return result;
}

bool Campaigner::play(int mostDays) {
    for (; session_.day() <= mostDays; session_.sleepUntilTomorrow()) {
        // Once the last stage is cleared the campaign ends at once, without that day's dungeons.
        if (march()) return true;
        raidDungeons();
    }
    return false;
}

// The deepest open floor that is not above the army's level, for as long as the passes last.
void Campaigner::raidDungeons() {
    for (int dungeon = 1; dungeon <= server::kDungeonCount; ++dungeon) {
        for (Outcome outcome = Outcome::kWon; outcome != Outcome::kRefused;) {
            // Read again after each battle, since the open floors and the army's level may have
            // changed.
            const std::vector<Reply> floors = stagesWith(session_, PLAY_KIND::DUNGEON, "kind", dungeon);
            const int level = steward_.averageLevel();
            // The search starts at the second floor, so the first is taken even if it is above the
            // army's level. With floors at levels 5, 10 and 15 and an army at 12, it stops at the
            // third and the second is played. The list must hold at least one floor.
            const auto tooDeep = std::find_if(floors.begin() + 1, floors.end(), [&](const Reply& floor) {
                return floor["able"].integer() != 1 || floor["lv"].integer() > level;
            });
            outcome = playStage(*std::prev(tooDeep));
        }
    }
}

bool Campaigner::march() {
    const std::vector<Reply> stages = stagesWith(session_, PLAY_KIND::STAGE, "diff", 0);
    while (stagesCleared_ < stages.size()) {
        Outcome outcome = playStage(stages[stagesCleared_]);
        if (outcome == Outcome::kWon) ++stagesCleared_;
        // After a loss the stage before is played again, and the loop then retries the lost one. A
        // win here leaves stagesCleared_ alone, as that stage was already counted.
        if (outcome == Outcome::kLost && stagesCleared_ > 0) outcome = playStage(stages[stagesCleared_ - 1]);
        if (outcome == Outcome::kRefused) return false;
    }
    return true;
}

Campaigner::Outcome Campaigner::playStage(const Reply& stage) {
    // The army is tended before the start call, because the armies that fight come from its reply.
    steward_.tend();
    const int id = stage["idx"].integer();
    const Reply start = session_.call(kPlayStartEndpoint, {{"sIdx", id}});
    if (start.code() != 0) return Outcome::kRefused;

    Battle battle{.day = session_.day(),
                  .stage = id,
                  .chapter = stage["kind"].integer() == 0 ? stage["chap"].integer() : 0,
                  .stageLevel = stage["lv"].integer(),
                  .armyLevel = steward_.averageLevel(),
                  .armies = readPlayStart(start, {})};
    battle.result = fight(battle.armies, session_.stores().soldierTypes, dice_);
    // The session's time moves on before the report, so that the server sees the battle last as
    // long as it did. Fractions are dropped: 92.7 seconds of fighting make a wait of 92 + 45 =
    // 137.
    session_.wait(static_cast<Seconds>(battle.result.realSeconds) + kTimeInMenus);
    battle.rank = session_.call("0920_play_end.php", reportOf(battle))["main"][0]["rank"].integer();
    battles_.push_back(battle);
    // A battle that ran out of time counts as lost here.
    return battle.result.won ? Outcome::kWon : Outcome::kLost;
}

}  // namespace sixfold::campaign
