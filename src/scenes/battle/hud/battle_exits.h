#pragma once

#include "scenes/battle/scene/battle.h"

// The ways out of the battle scene that may lead through a story.

namespace sixfold::battle {

/// To the stage map, by way of the stage's closing story when the stage has been won, now or before, and the
/// player's story has not gone past it.
void leaveForStageMap(battle& scene);

/// To the story that follows the tutorial battle, and from there to the lobby.
void leaveTutorial(battle& scene);

}  // namespace sixfold::battle
