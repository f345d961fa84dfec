/*
 * Answers the AI's questions about a unit by scanning the battlefield's units, and changes
 * nothing. Foes count with no test of their strength, while a comrade must have at least three
 * soldiers standing. Units are told apart by address, so callers have to pass references into
 * gUnit, not copies. Distances along x serve for the way to face and those along z for rows, with
 * most boxes sized in unit widths and depths.
 */
#include "scenes/battle/sim/ai_survey.h"

#include <algorithm>

namespace sixfold::battle {
namespace {

bool atStrength(const Battlefield& field, const Unit& unit) {
    return checkThisUnitInField(unit) && checkMyUnitSoldierCount(field, unit) >= 3;
}

bool isComrade(const Battlefield& field, const Unit& unit, const Unit& other) {
    return &other != &unit && other.side == unit.side && atStrength(field, other);
}

// How far ahead along z to look, for a unit that is changing rows.
float rowLead(const Unit& unit) {
    // Within a quarter of a depth of the goal row the lead is 0, so a unit about to arrive is
    // judged where it is.
    constexpr float kLead = kUnitDepth / 4;
    if (std::abs(unit.bPosZ - unit.bMovZ) <= kLead) return 0;
    return unit.bMovZ > unit.bPosZ ? kLead : -kLead;
}

bool checkUnitDangerClose(const Battlefield& field, const Unit& unit, float ranges) {
    return std::ranges::any_of(field.gUnit, [&](const Unit& other) {
        return isFoe(unit, other) && distance(unit.pos(), other.pos()) <= unit.searchRange * ranges;
    });
}

}  // namespace

bool checkMyTargetUnitClose(const Battlefield& field, const Unit& unit, float widths) {
    // Having no target gives null, and a target that has left the field is no foe; both read as
    // not close.
    const Unit* target = field.findUnit(unit.bTargetUnit);
    return target && isFoe(unit, *target) && distance(unit.pos(), target->pos()) <= widths * kUnitWidth;
}

bool checkAbleWaiting(const Battlefield& field, const Unit& unit) {
    if (unit.ranged() || unit.hasTarget()) return false;
    // The unit itself counts for its side when at strength. Against two foes, seven strong units
    // may wait at once, but five or six only if no foe is within twice the search range.
    int own = 0, foes = 0;
    for (const Unit& other : field.gUnit) {
        own += other.side == unit.side && atStrength(field, other);
        foes += isFoe(unit, other);
    }
    return own > 3 * foes || (own > 2 * foes && !checkUnitDangerClose(field, unit, 2));
}

int aiCheckEnemyUnitPosX(const Battlefield& field, const Unit& unit, int onATie) {
    int right = 0, left = 0;
    for (const Unit& other : field.gUnit) {
        if (!isFoe(unit, other)) continue;
        right += other.bPosX > unit.bPosX;
        left += other.bPosX < unit.bPosX;
    }
    // The counts stand in for positions: three foes on the right and one on the left read as a
    // step from 1 to 3, towards larger x. Foes at the same x count for neither.
    return facingTowards(left, right, onATie);
}

bool aiCheckMyUnitForward(const Battlefield& field, const Unit& unit) {
    const Point self{unit.bPosX, unit.bPosZ + rowLead(unit)};
    const Point front = ahead(self, unit.bForward, 0.375f * kUnitWidth);
    const auto inTheWay = [&](const Unit& other) {
        // A comrade facing the other way blocks only when almost on the same spot.
        if (other.bForward != unit.bForward)
            return withinBox(self, other.pos(), 0.175f * kUnitWidth, 0.175f * kUnitDepth);
        return withinBox(front, other.pos(), kUnitWidth / 2, kUnitDepth / 2) ||
               withinBox(self, other.pos(), kUnitWidth / 4, kUnitDepth / 4);
    };
    return std::ranges::any_of(field.gUnit, [&](const Unit& other) {
        return !other.ranged() && inTheWay(other) && isComrade(field, unit, other);
    });
}

// Unlike aiCheckMyUnitForward, this is true when the road is free, and ranged comrades block it
// too.
bool aiCheckMyUnitMoveForwardRoad(const Battlefield& field, const Unit& unit) {
    const Point goal{unit.bMovX, unit.bMovZ + rowLead(unit)};
    const Point beyond = ahead(goal, unit.bForward, kUnitWidth);
    return std::ranges::none_of(field.gUnit, [&](const Unit& other) {
        return isComrade(field, unit, other) &&
               (withinBox(beyond, other.pos(), kUnitWidth, kUnitDepth / 2) ||
                withinBox(goal, other.pos(), kUnitWidth / 2, kUnitDepth / 4));
    });
}

bool aiCheckEnemyNeerUnit(const Battlefield& field, const Unit& unit, const Unit& enemy) {
    int crowd = 0;
    for (const Unit& other : field.gUnit) {
        if (!withinBox(other.pos(), enemy.pos(), kUnitWidth / 2, kUnitDepth / 2)) continue;
        // The comrade must be close to his own target, which need not be this enemy.
        if (!other.frontLine() || !isComrade(field, unit, other) || !checkMyTargetUnitClose(field, other, 1))
            continue;
        // A single comrade is enough if he is no farther along x than the enemy: with the unit at
        // 0 and the enemy at 300, one at 280 counts and one at 320 does not.
        if (++crowd == 2 || std::abs(unit.bPosX - enemy.bPosX) >= std::abs(unit.bPosX - other.bPosX))
            return true;
    }
    return false;
}

bool aiCheckLineUnit(const Battlefield& field, const Unit& unit, const Unit& enemy) {
    return std::ranges::any_of(field.gUnit, [&](const Unit& other) {
        return &other != &enemy && isFoe(unit, other) && other.frontLine() &&
               std::abs(unit.bPosZ - other.bPosZ) < 100 &&
               facingTowards(unit.bPosX, other.bPosX, kNone) == unit.bForward &&
               !checkNowFightingUnit(field, other);
    });
}

bool aiCheckUnitAlreadyTargeting(const Battlefield& field, const Unit& unit, const Unit& enemy) {
    return std::ranges::any_of(field.gUnit, [&](const Unit& other) {
        // Strength is not asked here, so a unit with fewer than three soldiers still claims its
        // target.
        return &other != &unit && !other.ranged() && checkThisUnitInField(other) &&
               other.bTargetUnit == enemy.idx;
    });
}

}  // namespace sixfold::battle
