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
    std::int64_t textureBytes = 0;   ///< of the pictures drawn lately, when something is drawn
};

MemoryUse measure(drive::Session& session);

/// The memory after each round of scene changes.
struct SceneRounds {
    int scenesPerRound = 0;
    std::vector<MemoryUse> afterRound;
};

struct RoundRules {
    int changes = 200;
    /// Of `player`, in each scene, when there is a player.
    int inputs = 0;
    /// Draws each scene once it is idle.
    bool draw = false;
};

/// Opens every scene in turn, as often as the rules say, waits until each is idle and lets `player`, when
/// there is one, give it inputs. Measures after each round, back in the lobby and idle, so that every
/// figure is taken on the same screen.
SceneRounds changeScenes(drive::Session& session, const RoundRules& rules, Monkey* player = nullptr);

}  // namespace sixfold::monkey
