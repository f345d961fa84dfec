#pragma once

#include "scenes/battle/sim/battlefield.h"

// How a soldier finds an enemy to strike or to go after.

namespace sixfold::battle {

// An enemy is within his reach. A shooter who stands and has no target draws one.
bool checkEnemyAtk(Battlefield& field, Unit& unit, soldier& self);
// Begins an attack, or after a run a charge, when an enemy is within reach.
bool engage(Battlefield& field, Unit& unit, soldier& self);

// Drops his target and draws a new one.
bool searchEnemySoldier(Battlefield& field, const Unit& unit, soldier& self);
// Searches, and sends him after the new target if he can get there.
bool chaseNewTarget(Battlefield& field, const Unit& unit, soldier& self);

// The unit has lost half its soldiers, and those left look for fights of their own.
bool thinned(const Battlefield& field, const Unit& unit);
bool targetsRangedUnit(const Battlefield& field, const Unit& unit);

}  // namespace sixfold::battle
