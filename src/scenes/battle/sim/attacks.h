#pragma once

#include "scenes/battle/sim/battlefield.h"

namespace sixfold::battle {

// One frame of an attack or a charge: the swing, the strike or the shot, and the pause after it.
void actionSoldierAtk(Battlefield& field, Unit& unit, soldier& self, float seconds);
// Leaves him idle in the given state, with no target and no momentum.
void endAction(soldier& self, SOLDIER_STATE next);

}  // namespace sixfold::battle
