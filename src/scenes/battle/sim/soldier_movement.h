#pragma once

#include "scenes/battle/sim/battlefield.h"

// How a soldier covers ground, and the tests that keep soldiers from standing on each other.

namespace sixfold::battle {

// One frame towards his formation spot; towards the near side of his target.
void moveSoldierToPosition(Battlefield& field, Unit& unit, soldier& self, float seconds);
void moveSoldierToTarget(Battlefield& field, Unit& unit, soldier& self, float seconds);

// Compares whole numbers; when they are level he faces as his unit does.
void updateSoldierForward(const Unit& unit, soldier& self, float myX, float tarX);

// He stands on his formation spot; he is somewhere about his unit.
bool checkSoldierPosition(const Unit& unit, const soldier& self);
bool checkThisSoldierNeerUnit(const Unit& unit, const soldier& self);
// Someone of his side stands on him; stands just ahead of him.
bool checkOverLapSoldier(const Battlefield& field, const soldier& self);
bool checkNeerSoldierFight(const Battlefield& field, const soldier& self);
// Someone of his unit fights or holds just ahead of him. If so he stops walking on the spot.
bool checkUnitBattleSoldierForward(const Battlefield& field, soldier& self);
// No enemy has taken his formation spot; nobody has taken the place from which he would strike his target.
bool moveAbleUnitPosition(const Battlefield& field, const Unit& unit, const soldier& self);
bool moveAbleTargetPosition(const Battlefield& field, const Unit& unit, const soldier& self);

}  // namespace sixfold::battle
