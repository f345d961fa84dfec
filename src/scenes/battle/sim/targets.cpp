/*
 * Answers two questions for a soldier: whether he can strike now, and whom he should walk to.
 * Close-combat soldiers strike at whatever stands in a box ahead of them and need no target for
 * it, while shooters need a chosen target within atkRange. The wider search fills bTargetSoldier,
 * and chaseNewTarget turns that into movement. Candidates are gathered in the one lottery that the
 * field owns, so a result has to be used before another search begins.
 */
#include "scenes/battle/sim/targets.h"

#include <algorithm>

#include "scenes/battle/sim/orders.h"
#include "scenes/battle/sim/soldier_movement.h"

namespace sixfold::battle {
namespace {

constexpr float kChargeRun = 5;

// Unlike a strike, this leaves out the edge of the hit box.
bool enemyInCloseReach(const Battlefield& field, const Unit& unit, const soldier& self) {
    // With atkPosX 30 and atkSizeX 40, the box runs from 10 to 50 ahead of him. Only the enemy's
    // own position is tested, not his width.
    const Point centre = ahead(self.pos(), self.bForward, unit.atkPosX);
    const float halfWidth = unit.atkSizeX * 0.5f;
    const float halfDepth = unit.atkSizeZ * 0.5f;
    return std::ranges::any_of(field.enemiesOf(self), [&](int slot) {
        const soldier& enemy = field.gSoldier[slot];
        return std::abs(centre.x - enemy.bPosX) < halfWidth && std::abs(centre.z - enemy.bPosZ) < halfDepth &&
               enemy.alive();
    });
}

// The living enemies within `range` of a point, weighted towards the unit's target.
Lottery& enemiesAround(Battlefield& field, const Unit& unit, const soldier& self, Point centre, float range,
                       bool targetUnitOnly) {
    Lottery& found = field.lottery.begin();
    for (const int slot : field.enemiesOf(self)) {
        const soldier& enemy = field.gSoldier[slot];
        const bool wanted = enemy.uIdx == unit.bTargetUnit;
        // In a draw by weight, one soldier of the target unit counts as much as a hundred others.
        if ((wanted || !targetUnitOnly) && enemy.alive() && distance(centre, enemy.pos()) <= range)
            found.add(slot, wanted ? 500 : 5);
    }
    return found;
}

bool enemyInRange(Battlefield& field, Unit& unit, soldier& self) {
    if (self.hasTarget()) {
        const soldier& target = field.gSoldier[self.bTargetSoldier];
        if (target.alive() && distance(self.pos(), target.pos()) <= unit.atkRange) return true;
        // The lost target is not replaced in this call; a new one can be drawn at the next.
        self.bTargetSoldier = kNone;
        return false;
    }
    if (self.walking() || (self.bState == SOLDIER_STATE::AWAY && !unit.hasTarget())) return false;

    const Lottery& found = enemiesAround(field, unit, self, self.pos(), unit.atkRange, unit.hasTarget());
    if (found.empty()) {
        // Nobody in range and the target unit retired: cancelling the unit's target lets later
        // draws take in other units.
        const Unit* target = field.findUnit(unit.bTargetUnit);
        if (target && target->bState == UNIT_STATE::RETIRE) updateUnitTargetCancel(field, unit);
        return false;
    }
    self.bTargetSoldier = found.drawEvenly(field.dice);
    updateSoldierForward(unit, self, self.bPosX, field.gSoldier[self.bTargetSoldier].bPosX);
    return true;
}

// A close-combat soldier at rest looks further the fewer comrades he has left.
float searchFactor(const Battlefield& field, const Unit& unit, const soldier& self) {
    if (unit.ranged() && unit.hasTarget()) return 1.25f;
    const float factor = targetsRangedUnit(field, unit) ? 2.0f : 1.0f;
    const bool atRest = self.bState == SOLDIER_STATE::WAIT || soldierHoldingState(self);
    // Ranged soldiers without a unit target, and close-combat soldiers on the move, get no bonus
    // for losses.
    if (unit.ranged() || !atRest) return factor;
    const auto fallen = static_cast<float>(unitSolCnt - checkMyUnitSoldierCount(field, unit));
    // Two fallen in a unit that is not thinned raise 1 to 1.5. Once it is thinned each fallen
    // soldier counts 0.5, and the factor stops at 4.
    return std::min(factor + fallen * (thinned(field, unit) ? 0.5f : 0.25f), 4.0f);
}

}  // namespace

bool checkEnemyAtk(Battlefield& field, Unit& unit, soldier& self) {
    if (unit.ranged()) return enemyInRange(field, unit, self);
    // A close-combat soldier does not strike past a comrade who stands just ahead of him.
    return enemyInCloseReach(field, unit, self) && !checkNeerSoldierFight(field, self);
}

bool engage(Battlefield& field, Unit& unit, soldier& self) {
    if (!checkEnemyAtk(field, unit, self)) return false;
    self.beginAction(!unit.ranged() && self.bRunLength >= kChargeRun ? SOLDIER_STATE::CHARGE
                                                                     : SOLDIER_STATE::ATTACK);
    return true;
}

bool searchEnemySoldier(Battlefield& field, const Unit& unit, soldier& self) {
    // Leaves before the target is cleared, so a soldier behind a comrade keeps the one he had.
    if (!unit.ranged() && checkNeerSoldierFight(field, self)) return false;
    self.bTargetSoldier = kNone;

    // The AI's last two close-combat soldiers stop insisting on their unit's target.
    const bool targetUnitOnly =
        unit.hasTarget() && (unit.ranged() || !unit.bAi || checkMyUnitSoldierCount(field, unit) >= 3);
    // The circle lies ahead of him: with searchPosX 50 and a radius of 100 he finds enemies up to
    // 150 in front but only 50 behind.
    const Lottery& found = enemiesAround(field, unit, self, ahead(self.pos(), self.bForward, unit.searchPosX),
                                         searchFactor(field, unit, self) * unit.searchRange, targetUnitOnly);
    if (found.empty()) return false;
    // Limited to the target unit, all candidates weigh the same, so an even draw is enough.
    self.bTargetSoldier =
        targetUnitOnly ? found.drawEvenly(field.dice) : found.drawByWeight(field.dice).holder;
    return true;
}

bool chaseNewTarget(Battlefield& field, const Unit& unit, soldier& self) {
    // The search comes first, so a false result can still leave him with a newly drawn target.
    if (!searchEnemySoldier(field, unit, self) || !unit.canWalk()) return false;
    if (!unit.ranged() && !moveAbleTargetPosition(field, unit, self)) return false;
    self.bState = SOLDIER_STATE::MOVE;
    return true;
}

bool thinned(const Battlefield& field, const Unit& unit) {
    return checkMyUnitSoldierCount(field, unit) <= unitSolCnt / 2;
}

bool targetsRangedUnit(const Battlefield& field, const Unit& unit) {
    const Unit* target = field.findUnit(unit.bTargetUnit);
    return target && target->ranged();
}

}  // namespace sixfold::battle
