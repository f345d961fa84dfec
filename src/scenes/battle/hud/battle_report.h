#pragma once

#include <string>
#include <vector>

#include "core/game.h"
#include "core/reply.h"
#include "scenes/battle/sim/battlefield.h"
#include "scenes/common/reward.h"

// What a finished battle tells the server, and what the server makes of it.

namespace sixfold::battle {

/// A unit of level `nLv` gains `pExp` experience and `pLv` levels.
struct unitReward {
    int uIdx = 0;
    int pLv = 0;
    int pExp = 0;
    int nLv = 0;
    int hName = 0;
    int cName = 0;
    std::string cImg;
};

/// A hero's affection changes by `pAff` to `nowAff`, both in hundredths.
struct heroAff {
    int hIdx = 0;
    int pAff = 0;
    int nowAff = 0;
};

/// A hero who was injured in this battle.
struct heroHurt {
    int hIdx = 0;
    int health = 0;
};

struct BattleReport {
    int getGold = 0;
    /// 0 or less for none.
    int rank = 0;
    std::vector<unitReward> uReward;
    std::vector<heroAff> hAff;
    std::vector<heroHurt> hHurt;
    std::vector<Reward> rData;
};

Form battleEndForm(const Game& game, const Battlefield& field);

/// Reads a successful reply, and stores the player's new wealth and progress. When it throws UnreadableReply,
/// nothing has changed.
BattleReport readBattleEnd(const Reply& reply, Stores& stores);

}  // namespace sixfold::battle
