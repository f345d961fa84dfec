/*
 * Steps each unit through its own state machine and then steps its soldiers, one unit at a time,
 * so later units see what earlier ones have done. A walking unit refreshes its goal from its
 * target, then holds before an enemy line, arrives, or advances. The step is made on unit.at, and
 * checkTargetUnit passes it to moveTo. STAY and the two HOLD states are pauses: the first ends
 * when the soldiers are in place, the others when the way is clear.
 */
#include "scenes/battle/sim/unit_movement.h"

#include <algorithm>

#include "scenes/battle/sim/orders.h"
#include "scenes/battle/sim/placement.h"
#include "scenes/battle/sim/soldier_step.h"

namespace sixfold::battle {
namespace {

constexpr float unitNeerVal = 20;   // close enough to a point on the ground
constexpr float unitNeerUnit = 75;  // close enough to an enemy
constexpr int unitBreakFormCount = 3;

float stoppingDistance(const Unit& unit) {
    // Both arrival and setting off again use this distance, so a unit that has just stopped does
    // not start at once for the same goal.
    return std::max(unit.atkRange - kUnitWidth, 25.0f);
}

Point goalAgainst(const Unit& unit, const Unit& target) {
    const float gap = distance(unit.pos(), target.pos());
    // Shooters head straight for the target and stand once they are three quarters of a unit's
    // width inside their range.
    if (unit.ranged()) return gap > unit.atkRange - 0.75f * kUnitWidth ? target.pos() : unit.pos();
    if (gap <= unitNeerUnit) return unit.pos();

    Point goal = target.pos();
    // The goal is on the unit's own side of the target. From (100, -200) against a target at (400,
    // -100) it becomes (350, -137.5); with a depth difference of 75 or less, z stays that of the
    // target.
    if (unit.bPosX != target.bPosX) goal.x += unit.bPosX < target.bPosX ? -50.0f : 50.0f;
    if (std::abs(unit.bPosZ - target.bPosZ) > unitNeerUnit)
        goal.z += unit.bPosZ < target.bPosZ ? -37.5f : 37.5f;
    return goal;
}

// False when an enemy unit that can still hold its line stands in the way.
bool checkNowColUnitMove(const Battlefield& field, const Unit& unit) {
    if (!unit.canWalk()) return true;
    return std::ranges::none_of(field.gUnit, [&](const Unit& enemy) {
        if (enemy.side == unit.side || !checkThisUnitInField(enemy) ||
            distance(unit.pos(), enemy.pos()) > unitNeerUnit)
            return false;
        // An enemy unit below three soldiers, or more than one soldier weaker, does not block.
        // Against a unit of 9, one of 8 does and one of 7 does not.
        const int strength = checkMyUnitSoldierCount(field, enemy);
        if (strength < unitBreakFormCount || strength + 1 < checkMyUnitSoldierCount(field, unit))
            return false;
        // An AI unit with a target is stopped by such an enemy on either side. Others are stopped
        // only by one that lies in their direction of travel along x.
        return (unit.bAi && unit.hasTarget()) || (unit.bPosX < unit.bMovX && enemy.bPosX > unit.bPosX) ||
               (unit.bPosX > unit.bMovX && enemy.bPosX < unit.bPosX);
    });
}

// Faces the target once it is more than `slack` away along x, and brings the unit's position up to date.
void checkTargetUnit(const Battlefield& field, Unit& unit, float slack = 0) {
    if (const Unit* target = field.findUnit(unit.bTargetUnit)) {
        if (!checkThisUnitInField(*target)) {
            updateUnitTargetCancel(field, unit);
        } else if (std::abs(target->bPosX - unit.bPosX) > slack) {
            unit.bForward = facingTowards(unit.bPosX, target->bPosX, unit.bForward);
        }
    }
    // Runs with or without a target, so callers rely on it to apply unit.at.
    unit.moveTo(unit.at);
}

bool checkSoldierRun(const Battlefield& field, const Unit& unit) {
    return std::ranges::any_of(field.soldiersOf(unit),
                               [](const soldier& self) { return self.bState == SOLDIER_STATE::RUN; });
}

void updateUnitHold(const Battlefield& field, Unit& unit) {
    unit.setGoal(unit.pos());
    if (checkUnitSoldierDes(field, unit)) {
        unit.bState = UNIT_STATE::WAIT;
    } else {
        // The two hold states remember the pace, so that stepByState can resume it when the way
        // clears.
        unit.bState = unit.bState == UNIT_STATE::MOVE ? UNIT_STATE::HOLDMOVE : UNIT_STATE::HOLDRUN;
    }
}

bool arrived(const Unit& unit) {
    // With a target, the distance is measured to the goal, which may already lie short of the
    // target. Without one, the unit has to come within 20 on both axes.
    return unit.hasTarget() ? distance(unit.at, unit.goal()) <= stoppingDistance(unit)
                            : withinBox(unit.at, unit.goal(), unitNeerVal, unitNeerVal);
}

void arrive(Battlefield& field, Unit& unit) {
    unit.setGoal(unit.at);
    if (checkUnitSoldierDes(field, unit)) {
        unit.bState = UNIT_STATE::WAIT;
    } else {
        unit.bState = UNIT_STATE::STAY;
        changeFightSoldierState(field, unit);
    }
    checkTargetUnit(field, unit);
}

void walk(Battlefield& field, Unit& unit, float seconds) {
    // Comes first because the target may have moved or left the field; if it is cancelled here,
    // arrival is judged by the rule for units without a target.
    updateTargetUnitPos(field, unit);
    float speed = walkingSpeed(unit);
    if (unit.bState == UNIT_STATE::RUN) {
        // The unit runs only while at least one of its soldiers does; after that it drops to MOVE.
        if (checkSoldierRun(field, unit)) {
            speed *= runSpeedVal;
        } else {
            unit.bState = UNIT_STATE::MOVE;
        }
    }

    // Tested before arrival, so a blocked unit holds even if it is already at its goal.
    if (!checkNowColUnitMove(field, unit)) {
        updateUnitHold(field, unit);
    } else if (arrived(unit)) {
        arrive(field, unit);
    } else {
        unit.at = stepTowards(unit.at, unit.goal(), speed, seconds);
    }
    constexpr float kTurnSlack = 5;
    if (!unit.standing()) checkTargetUnit(field, unit, kTurnSlack);
}

void setOff(Battlefield& field, Unit& unit, UNIT_STATE pace) {
    unit.bState = pace;
    changeFightSoldierState(field, unit);
}

void stepByState(Battlefield& field, Unit& unit, float seconds) {
    if (unit.bState == UNIT_STATE::STAY) {
        if (checkUnitSoldierDes(field, unit)) unit.bState = UNIT_STATE::WAIT;
    } else if (unit.bState == UNIT_STATE::WAIT && unit.hasTarget()) {
        // The goal is refreshed before it is measured, so a waiting unit follows a target that has
        // moved off.
        updateTargetUnitPos(field, unit);
        if (distance(unit.at, unit.goal()) > stoppingDistance(unit)) setOff(field, unit, UNIT_STATE::MOVE);
    } else if (unit.held()) {
        if (checkNowColUnitMove(field, unit)) {
            setOff(field, unit, unit.bState == UNIT_STATE::HOLDMOVE ? UNIT_STATE::MOVE : UNIT_STATE::RUN);
        } else {
            checkTargetUnit(field, unit);
        }
    } else if (unit.advancing()) {
        walk(field, unit, seconds);
    }
}

bool checkNowSoldierInUnit(const Battlefield& field, const Unit& unit) {
    return std::ranges::any_of(field.soldiersOf(unit), [&](const soldier& self) {
        return self.alive() && withinBox(unit.pos(), self.pos(), kUnitWidth / 2, kUnitDepth / 2);
    });
}

// Moves the unit to where its first living soldier would be standing on his spot.
void updateUnitSoldierPos(const Battlefield& field, Unit& unit) {
    const auto soldiers = field.soldiersOf(unit);
    const auto anchor = std::ranges::find_if(soldiers, &soldier::alive);
    if (anchor == soldiers.end()) return;

    const Point offset = formationOffset(unit, anchor->number);
    // A soldier at (120, -80) whose spot is offset by (20, -10) puts the unit at (100, -70).
    const Point point{anchor->bPosX - offset.x, anchor->bPosZ - offset.z};
    // An AI unit also takes over its soldier's fight: the unit of a living foe becomes its target
    // and its goal. Other units keep the orders they have.
    if (unit.bAi) {
        unit.setGoal(point);
        if (anchor->hasTarget()) {
            const soldier& foe = field.gSoldier[anchor->bTargetSoldier];
            if (foe.alive() && checkThisUnitInField(field.unitOf(foe))) {
                unit.bTargetUnit = foe.uIdx;
                unit.setGoal(field.unitOf(foe).pos());
            }
        }
    }
    unit.moveTo(point);
}

}  // namespace

void updateFightFieldUnit(Battlefield& field, float seconds) {
    for (Unit& unit : field.gUnit) {
        if (!unit.spawned || unit.bState < UNIT_STATE::WAIT) continue;
        stepByState(field, unit, seconds);
        if (unit.hasTarget() && unit.standing()) checkTargetUnit(field, unit);
        // Done before the soldiers step, so that they measure their places from the unit's new
        // position.
        if (!checkNowSoldierInUnit(field, unit)) updateUnitSoldierPos(field, unit);
        updateFightFieldSoldier(field, unit, seconds);
    }
}

void updateTargetUnitPos(const Battlefield& field, Unit& unit) {
    const Unit* target = field.findUnit(unit.bTargetUnit);
    if (!target) return;
    if (!checkThisUnitInField(*target)) return updateUnitTargetCancel(field, unit);
    // A unit that cannot walk keeps its goal but still turns to its target.
    if (unit.canWalk()) unit.setGoal(goalAgainst(unit, *target));
    // Whole numbers are compared, so 10.2 against 10.9 counts as level.
    unit.bForward = facingTowards(truncated(unit.bPosX), truncated(target->bPosX), unit.bForward);
}

}  // namespace sixfold::battle
