/*
 * Gives orders to the units that the AI drives, by writing their target, goal, facing, state and
 * countdown. When bAiTimer runs out, decide keeps the target or draws another by weight, and a
 * unit left without one waits or advances at random. Between decisions checkAiStay sends
 * close-combat units round comrades who block them. bBeforeState limits that to one diversion for
 * each decision: it goes from kJustDecided to the state in which the unit gave way, then to
 * kTurnedBack, and decide resets it.
 */
#include "scenes/battle/sim/unit_ai.h"

#include <algorithm>

#include "scenes/battle/sim/ai_survey.h"
#include "scenes/battle/sim/orders.h"
#include "scenes/battle/sim/unit_movement.h"

namespace sixfold::battle {
namespace {

// The values of bBeforeState. From 0 up it is the state in which the unit last gave way to a comrade, and the
// unit has yet to turn back to the enemy.
constexpr int kJustDecided = -1;
// Matches neither test in checkAiStay, so nothing more happens there until the next decision.
constexpr int kTurnedBack = -2;

void rememberGivingWay(Unit& unit) {
    unit.bBeforeState = static_cast<int>(unit.bState);
}

void setGoalInField(Unit& unit, Point goal) {
    // Depth runs from -fightAreaSizeZ up to 0, so a goal with positive z ends up on the edge at 0.
    unit.setGoal(
        {std::clamp(goal.x, -fightAreaSizeX2, fightAreaSizeX2), std::clamp(goal.z, -fightAreaSizeZ, 0.0f)});
}

// Near enemies in its own row weigh most, shooters more, and those already dealt with far less. 0 rules one
// out.
std::int64_t closeCombatWeight(const Battlefield& field, const Unit& unit, const Unit& enemy, float range) {
    const float dx = std::abs(unit.bPosX - enemy.bPosX);
    const float dz = std::abs(unit.bPosZ - enemy.bPosZ);
    const float gap = distance(unit.pos(), enemy.pos());
    if (gap > range || (dz > 300 && aiCheckLineUnit(field, unit, enemy)) ||
        aiCheckEnemyNeerUnit(field, unit, enemy))
        return 0;

    // With range 1500, an enemy 300 away in the same row gets 1200, tripled to 3600 below. One 300
    // across and 400 in depth is 500 away and gets 1000 + 1000 - 4000 = -2000, which the last line
    // lifts to 1.
    std::int64_t point = truncated(range - gap + (gap - dx) * 5 - 10 * dz);
    if (!enemy.ranged() && checkNowFightingUnit(field, enemy)) point /= 10;
    if (aiCheckUnitAlreadyTargeting(field, unit, enemy)) point /= 10;
    if (dz < 200) point *= dz < 100 ? 3 : 2;
    if (unit.frontLine() && !enemy.frontLine()) point *= 4;
    // Keeps a poor candidate in the draw, since 0 would rule it out.
    return std::max<std::int64_t>(point, 1);
}

// Whoever is about to reach the shooters weighs most. 0 rules one out.
std::int64_t rangedWeight(const Unit& unit, const Unit& enemy) {
    const float range = unit.searchRange;
    const float gap = distance(unit.pos(), enemy.pos());
    if (gap > range * 1.5f) return 0;

    // With range 200 and gap 30 this gives 85, times 5 for being within a fifth of the range, and
    // times 10 if the enemy is not ranged: 4250. Between 1 and 1.5 times the range the difference
    // is negative and the floor of 1 applies.
    std::int64_t point = std::max(truncated((range - gap) * 0.5f), 1);
    if (gap <= range * 0.1f) {
        point *= 10;
    } else if (gap <= range * 0.2f) {
        point *= 5;
    } else if (gap <= range * 0.3f) {
        point *= 2;
    }
    return enemy.ranged() ? point : point * 10;
}

void drawTarget(Battlefield& field, Unit& unit) {
    const float closeRange = unit.searchRange * 15;
    Lottery& candidates = field.lottery.begin();
    for (int slot = 0; slot < std::ssize(field.gUnit); ++slot) {
        const Unit& enemy = field.gUnit[slot];
        if (!isFoe(unit, enemy)) continue;
        const std::int64_t weight =
            unit.ranged() ? rangedWeight(unit, enemy) : closeCombatWeight(field, unit, enemy, closeRange);
        if (weight > 0) candidates.add(slot, weight);
    }
    if (candidates.empty()) return updateUnitTargetCancel(field, unit);

    const Lottery::Ticket winner = candidates.drawByWeight(field.dice);
    // The ticket holds a slot in gUnit, while bTargetUnit stores the unit's idx.
    unit.bTargetUnit = field.gUnit[winner.holder].idx;
    updateTargetUnitPos(field, unit);
    // A close-combat unit that is already running is not slowed to a walk by a new target.
    if (!unit.canWalk() || (!unit.ranged() && unit.bState == UNIT_STATE::RUN)) return;
    // With searchRange 100, a shooter runs for a weight above 150 and a close-combat unit for one
    // above 15.
    const float worthARun = unit.ranged() ? 1.5f * unit.searchRange : closeRange / 100;
    unit.bState = static_cast<float>(winner.weight) > worthARun ? UNIT_STATE::RUN : UNIT_STATE::MOVE;
}

void advanceAtRandom(Battlefield& field, Unit& unit) {
    unit.bForward = aiCheckEnemyUnitPosX(field, unit, unit.bForward);
    unit.bState = UNIT_STATE::MOVE;
    const float length = unit.ranged() ? field.dice.between(100, 200) : field.dice.between(200, 300);
    const float drift = unit.ranged() ? 60 : 40;
    // The row shifts by up to 20 either way for close combat and up to 30 for shooters.
    setGoalInField(unit, {ahead(unit.pos(), unit.bForward, length).x,
                          unit.bPosZ + field.dice.between(0, drift) - drift / 2});
}

// False when it faces that way already.
bool turn(Unit& unit, int forward) {
    if (forward == unit.bForward) return false;
    unit.bForward = forward;
    // STAY lasts until the soldiers are in place; the unit's own step then makes it WAIT.
    unit.bState = UNIT_STATE::STAY;
    return true;
}

void aiUnitActionDecision(Battlefield& field, Unit& unit) {
    drawTarget(field, unit);
    // A unit that cannot walk and found no target gets no new order.
    if (!unit.hasTarget() && unit.canWalk()) {
        if (checkAbleWaiting(field, unit)) {
            turn(unit, aiCheckEnemyUnitPosX(field, unit, unit.bForward));
        } else {
            advanceAtRandom(field, unit);
        }
    }
    changeFightSoldierState(field, unit);
}

void goMoveRoad(Battlefield& field, Unit& unit) {
    unit.bForward = facingTowards(unit.bPosX, unit.bMovX, unit.bForward);
    unit.bState = UNIT_STATE::MOVE;
    changeFightSoldierState(field, unit);
}

// Looks for a way round a comrade: straight on, back to the row it was heading for, to one side, to the
// other.
bool aiUnitMoveFind(Battlefield& field, Unit& unit) {
    if (!unit.canWalk()) return false;
    Dice& dice = field.dice;
    // Each trial overwrites the goal, so a successful one is already in force and a failed search
    // leaves the last one tried.
    const auto roadClear = [&](Point goal) {
        setGoalInField(unit, goal);
        return aiCheckMyUnitMoveForwardRoad(field, unit);
    };
    const auto sideways = [&](bool nearer) {
        const float length = dice.between(100, 300);
        return Point{unit.bMovX, nearer ? unit.bPosZ - length : unit.bPosZ + length};
    };

    // Saved now because the first trial replaces bMovZ.
    const float oldRow = unit.bMovZ;
    if (roadClear(ahead(unit.pos(), unit.bForward, dice.between(200, 300))) &&
        !aiCheckMyUnitForward(field, unit)) {
        // A walking unit with a target has its goal set afresh each frame, which would undo the
        // detour.
        unit.bTargetUnit = kNone;
    } else if (!roadClear({unit.bPosX + dice.between(0, 100) - 50, oldRow})) {
        // Tries the side of the old row first. From z -200 with the old row at -300, that goal
        // lies between -500 and -300, and the other between -100 and the edge at 0.
        if (!roadClear(sideways(unit.bPosZ > unit.bMovZ)) && !roadClear(sideways(unit.bPosZ <= unit.bMovZ)))
            return false;
        unit.bTargetUnit = kNone;
    }
    goMoveRoad(field, unit);
    return true;
}

// Between decisions, keeps a close-combat unit from jamming behind its comrades.
void checkAiStay(Battlefield& field, Unit& unit) {
    if (unit.ranged()) return;
    if (unit.standing() && unit.bBeforeState >= 0) {
        // The side's usual facing is the fallback. The countdown is set to 2 only if the unit
        // really turns.
        if (turn(unit, aiCheckEnemyUnitPosX(field, unit, unit.own() ? kFacesRight : kFacesLeft))) {
            unit.bAiTimer = 2;
            changeFightSoldierState(field, unit);
        }
        unit.bBeforeState = kTurnedBack;
        return;
    }
    if (unit.bBeforeState != kJustDecided) return;

    // A unit that finds a way round gets 4 seconds to walk it. One that finds none, or whose
    // target fails the nearness check, drops its target and decides again after 1.
    if (aiCheckMyUnitForward(field, unit)) {
        if (aiUnitMoveFind(field, unit)) {
            rememberGivingWay(unit);
            unit.bAiTimer = 4;
            return;
        }
    } else if (const Unit* target = field.findUnit(unit.bTargetUnit);
               !target || !aiCheckEnemyNeerUnit(field, unit, *target)) {
        return;
    }
    rememberGivingWay(unit);
    updateUnitTargetCancel(field, unit);
    unit.bAiTimer = 1;
}

bool keepsTarget(const Battlefield& field, const Unit& unit) {
    // Shooters draw afresh at each decision, and so does a unit with a comrade in front of it.
    if (unit.ranged() || aiCheckMyUnitForward(field, unit)) return false;
    if (unit.standing()) return checkNowFightingUnit(field, unit);
    return unit.bState == UNIT_STATE::MOVE || checkMyTargetUnitClose(field, unit, 1.5f);
}

void decide(Battlefield& field, Unit& unit) {
    if (!keepsTarget(field, unit)) updateUnitTargetCancel(field, unit);
    unit.bBeforeState = kJustDecided;
    if (!unit.hasTarget()) aiUnitActionDecision(field, unit);

    if (unit.ranged() && unit.hasTarget()) {
        unit.bAiTimer = 10;
    } else {
        unit.bAiTimer = checkMyTargetUnitClose(field, unit, 2) ? 6 : 3;
    }
    // Comes after the countdown is set, because it may replace it with a shorter one.
    checkAiStay(field, unit);
}

}  // namespace

void checkAi(Battlefield& field, float seconds) {
    for (Unit& unit : field.gUnit) {
        if (!unit.bAi || !checkThisUnitInField(unit)) continue;
        if (unit.bAiTimer <= 0) {
            decide(field, unit);
            continue;
        }
        unit.bAiTimer -= seconds;
        checkAiStay(field, unit);
        // A unit that may no longer wait decides in the next frame, unless it has given way since
        // its last decision.
        if (unit.bState == UNIT_STATE::WAIT && unit.bBeforeState == kJustDecided &&
            !checkAbleWaiting(field, unit))
            unit.bAiTimer = 0;
    }
}

}  // namespace sixfold::battle
