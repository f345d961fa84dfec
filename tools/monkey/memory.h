#pragma once

#include <cstdint>
#include <vector>

#include "tools/drive/session.h"
#include "tools/monkey/monkey.h"

namespace sixfold::monkey {

/// What the process holds at one moment.
struct MemoryUse {
    std::int64_t liveNodes = 0;
    std::int64_t heapBytes = 0;      ///< handed out by malloc and not freed
    std::int64_t residentBytes = 0;  ///< of the process, in RAM
};

MemoryUse measure(drive::Session& session);

/// The memory after each round of scene changes.
struct SceneRounds {
    int scenesPerRound = 0;
    std::vector<MemoryUse> afterRound;
};

/// Opens every scene in turn, `changes` times in all, waits until each is idle and lets `player`, when
/// there is one, give it that many inputs. Measures after each round, back in the lobby and idle, so that
/// every figure is taken on the same screen.
SceneRounds changeScenes(drive::Session& session, int changes, Monkey* player = nullptr, int inputs = 0);

}  // namespace sixfold::monkey
