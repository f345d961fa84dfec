#pragma once

#include <cstdint>
#include <vector>

#include "tools/drive/session.h"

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

/// Opens every scene in turn, `changes` times in all, waits until each is idle and lets it run a second.
/// Measures after each round, back in the lobby, so that every figure is taken on the same screen.
SceneRounds changeScenes(drive::Session& session, int changes);

}  // namespace sixfold::monkey
