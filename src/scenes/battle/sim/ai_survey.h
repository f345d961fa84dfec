#pragma once

#include "scenes/battle/sim/battlefield.h"

// The questions that the AI asks about the field. A comrade is another unit of the same side that is in the
// fight with at least three soldiers.

namespace sixfold::battle {

inline bool isFoe(const Unit& unit, const Unit& other) {
    return other.side != unit.side && checkThisUnitInField(other);
}

// Its target is within so many unit widths.
bool checkMyTargetUnitClose(const Battlefield& field, const Unit& unit, float widths);
// Its side is so much stronger that a close-combat unit without a target may stand and wait.
bool checkAbleWaiting(const Battlefield& field, const Unit& unit);
// The way to face in order to have most enemies ahead.
int aiCheckEnemyUnitPosX(const Battlefield& field, const Unit& unit, int onATie);

// A close-combat comrade stands in its way.
bool aiCheckMyUnitForward(const Battlefield& field, const Unit& unit);
// No comrade stands on its goal or just beyond it.
bool aiCheckMyUnitMoveForwardRoad(const Battlefield& field, const Unit& unit);
// Comrades crowd round that enemy already.
bool aiCheckEnemyNeerUnit(const Battlefield& field, const Unit& unit, const Unit& enemy);
// Another front-line enemy, not yet engaged, stands ahead in its own row.
bool aiCheckLineUnit(const Battlefield& field, const Unit& unit, const Unit& enemy);
bool aiCheckUnitAlreadyTargeting(const Battlefield& field, const Unit& unit, const Unit& enemy);

}  // namespace sixfold::battle
