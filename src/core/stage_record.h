#pragma once

#include <array>
#include <string>

#include "core/battle_records.h"

namespace sixfold {

/// A stage or a dungeon floor as the stage map lists it: what a battle knows of it, and more.
struct stageStr : battle::stage {
    static constexpr int kEnemySlots = 12;

    /// Entering costs `nCnt` of stamina (0) or of the passes of dungeon 1, 2 or 3.
    int nType = 0;
    int nCnt = 0;
    int ableFreePass = 0;
    int bOpen = 0;

    // The enemy units. A slot is empty when either value is -1.
    std::array<int, kEnemySlots> uIdx{};
    std::array<int, kEnemySlots> uState{};

    // The reward for the best rank; type -1 for none.
    int sType = -1;
    int sIdx = 0;
    int sCnt = 0;
    int sName = -1;
    std::string sImg = "-1";
};

}  // namespace sixfold
