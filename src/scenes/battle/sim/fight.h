#pragma once

#include <array>

#include "scenes/battle/sim/battlefield.h"

// The order in which a frame applies the rules. No step touches the heap.

namespace sixfold::battle {

// The time scale of each speed setting.
inline constexpr std::array<float, 4> gameSpeed{1.5f, 2.0f, 2.5f, 3.0f};

// The fight time of one frame, at thirty frames a second.
constexpr float frameSeconds(int setSpeed) {
    return gameSpeed[setSpeed] / 30;
}

// Puts every placed unit into the fight.
void startFightUnit(Battlefield& field);
void stepFight(Battlefield& field, float seconds);
// Behind the end banner, soldiers and bullets finish what they were doing.
void stepEnd(Battlefield& field, float seconds);
// Behind the result, only bullets and skill banners do.
void stepResult(Battlefield& field, float seconds);

// Places the armies and fights with no view, at the speed of the field's options, until `field.win` names a
// side or `limit` seconds of fight time have passed. Returns the seconds fought.
float playBattle(Battlefield& field, float limit);

}  // namespace sixfold::battle
