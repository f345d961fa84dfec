#pragma once

#include "scenes/battle/sim/battlefield.h"

// What the player and the AI can tell a unit to do. An order that returns false did not apply and changed
// nothing.

namespace sixfold::battle {

// A unit that cannot walk only turns, and takes or drops its target.
bool orderAttack(Battlefield& field, Unit& unit, const Unit& target);
bool orderWalk(Battlefield& field, Unit& unit, Point goal);
// Before the fight the soldiers stand in the new formation at once; in it they walk there.
bool orderFormation(Battlefield& field, Unit& unit, int formation);
bool orderStop(Unit& unit);
// From walking to running, or back.
bool orderPaceChange(Battlefield& field, Unit& unit);

// Makes the soldiers follow their unit's new state. The player's orders pull them away from their targets;
// the AI's do not.
void changeFightSoldierState(Battlefield& field, const Unit& unit);
// The unit gives up its target and stops where it stands.
void updateUnitTargetCancel(const Battlefield& field, Unit& unit);

}  // namespace sixfold::battle
