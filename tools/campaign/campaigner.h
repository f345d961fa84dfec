#pragma once

#include "scenes/battle/sim/dice.h"
#include "tools/campaign/steward.h"

namespace sixfold::campaign {

struct FightResult {
    bool won = false;
    bool decided = false;  // false when it was still going at the time limit
    float realSeconds = 0;
    std::vector<std::pair<int, int>> unitStates;  // of the own units, by id
};

// Fights on auto battle at the default speed.
FightResult fight(const battle::HandOver& armies, const battle::TypeTables& tables, battle::Dice& dice);

struct Battle {
    int day = 0;
    int stage = 0;
    int chapter = 0;  // 0 in a dungeon
    int stageLevel = 0;
    int armyLevel = 0;
    int rank = 0;
    FightResult result;
    battle::HandOver armies;
};

// Plays the first difficulty in one sitting a day. Each sitting pushes on until the stamina is gone, falling
// back on the stage before after each defeat, and then spends the dungeon passes.
class Campaigner {
public:
    Campaigner(Session& session, std::uint64_t seed, bool summons)
        : session_(session), steward_(session, summons), dice_(seed) {}

    // Whether the last stage fell within that many days.
    bool play(int mostDays);
    const std::vector<Battle>& battles() const { return battles_; }

private:
    enum class Outcome { kRefused, kLost, kWon };

    void raidDungeons();
    bool march();
    Outcome playStage(const Reply& stage);

    Session& session_;
    Steward steward_;
    battle::SeededDice dice_;
    std::vector<Battle> battles_;
    std::size_t stagesCleared_ = 0;
};

}  // namespace sixfold::campaign
