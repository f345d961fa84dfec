#pragma once

#include "scenes/battle/sim/battlefield.h"

// A unit is a rectangle that leads its soldiers; they walk after it on their own.

namespace sixfold::battle {

inline constexpr float movSpeedVal = 0.1f;
inline constexpr float runSpeedVal = 1.5f;

inline float walkingSpeed(const Unit& unit) {
    return static_cast<float>(unit.mov) * movSpeedVal;
}

// One frame of every unit, each followed by its soldiers.
void updateFightFieldUnit(Battlefield& field, float seconds);
// Takes the unit's goal and facing from its target, or drops a target that has left the fight.
void updateTargetUnitPos(const Battlefield& field, Unit& unit);

}  // namespace sixfold::battle
