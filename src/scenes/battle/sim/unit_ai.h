#pragma once

#include "scenes/battle/sim/battlefield.h"

namespace sixfold::battle {

// One frame of every unit that the AI drives. Each decides when its own countdown runs out: it keeps or draws
// a target, advances, or holds its ground. The AI only gives orders; the unit's own step carries them out.
void checkAi(Battlefield& field, float seconds);

}  // namespace sixfold::battle
