#pragma once

#include "scenes/battle/sim/battlefield.h"

// Who joins the fight from the reserve, and who wins it.

namespace sixfold::battle {

// Fills each side up to six units in the fight.
void checkReinforcement(Battlefield& field);
// The side that holds the field alone, whose soldiers then cheer; otherwise NONE. A draw is ours.
SIDE checkWinner(Battlefield& field);
// Ends the fight once there is a winner, unless the tutorial has more to teach.
void endIfDecided(Battlefield& field);

}  // namespace sixfold::battle
