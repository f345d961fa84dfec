#pragma once

#include "scenes/battle/sim/battlefield.h"

namespace sixfold::battle {

// One frame of the state machine of each of the unit's soldiers.
void updateFightFieldSoldier(Battlefield& field, Unit& unit, float seconds);

}  // namespace sixfold::battle
