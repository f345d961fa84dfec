/*
 * Turns orders into unit states and passes them on to the soldiers. Attack and walk orders share
 * orderTowards(), which sets the unit's state, goal, facing and target. changeFightSoldierState()
 * then sends off the soldiers that follows() lets go, so the unit has to be fully updated before
 * that call.
 */
#include "scenes/battle/sim/orders.h"

#include "scenes/battle/sim/placement.h"

namespace sixfold::battle {
namespace {

bool orderTowards(Battlefield& field, Unit& unit, Point goal, std::int64_t target) {
    if (!checkThisUnitInField(unit)) return false;
    if (unit.canWalk()) {
        unit.bState = UNIT_STATE::MOVE;
        unit.setGoal(goal);
    }
    // Both ends are cut to whole numbers first, so a goal at 10.9 does not turn a unit that stands
    // at 10.2.
    unit.bForward = facingTowards(truncated(unit.bPosX), truncated(goal.x), unit.bForward);
    unit.bTargetUnit = target;
    changeFightSoldierState(field, unit);
    return true;
}

// Under STAY only soldiers at rest set off, to take their places; a soldier who is neither at
// rest, walking nor AWAY is not interrupted by any order.
bool follows(const Unit& unit, const soldier& self) {
    if (unit.bAi && self.hasTarget()) return false;
    const bool atRest = self.bState == SOLDIER_STATE::WAIT || self.bState == SOLDIER_STATE::HOLD;
    if (unit.bState == UNIT_STATE::STAY) return atRest;
    return unit.advancing() && (atRest || self.walking() || self.bState == SOLDIER_STATE::AWAY);
}

}  // namespace

bool orderAttack(Battlefield& field, Unit& unit, const Unit& target) {
    return checkThisUnitInField(target) && orderTowards(field, unit, target.pos(), target.idx);
}

bool orderWalk(Battlefield& field, Unit& unit, Point goal) {
    return orderTowards(field, unit, goal, kNone);
}

bool orderFormation(Battlefield& field, Unit& unit, int formation) {
    if (!field.tables.allowsFormation(unit.tIdx, formation) || unit.bNowForm == formation) return false;
    if (unit.bState != UNIT_STATE::ONFIELD && unit.bState != UNIT_STATE::WAIT) return false;
    unit.bNowForm = formation;
    if (unit.bState == UNIT_STATE::ONFIELD) {
        changeArrFieldSoldier(field, unit);
    } else {
        // STAY, unlike WAIT, makes follows() accept the resting soldiers, so they walk to their
        // new places.
        unit.bState = UNIT_STATE::STAY;
        changeFightSoldierState(field, unit);
    }
    return true;
}

bool orderStop(Unit& unit) {
    if (!unit.advancing()) return false;
    unit.bState = UNIT_STATE::STAY;
    unit.moveTo(unit.at);
    unit.setGoal(unit.at);
    unit.bTargetUnit = kNone;
    return true;
}

bool orderPaceChange(Battlefield& field, Unit& unit) {
    if (!unit.advancing()) return false;
    unit.bState = unit.bState == UNIT_STATE::MOVE ? UNIT_STATE::RUN : UNIT_STATE::MOVE;
    changeFightSoldierState(field, unit);
    return true;
}

void changeFightSoldierState(Battlefield& field, const Unit& unit) {
    for (soldier& self : field.soldiersOf(unit)) {
        if (!follows(unit, self)) continue;
        // A soldier without stamina walks even when his unit runs. The run length survives only if
        // he was running already and goes on running.
        const bool runs = unit.bState == UNIT_STATE::RUN && self.bNowStamina > 0;
        if (!runs || self.bState != SOLDIER_STATE::RUN) self.bRunLength = 0;
        self.bState = runs ? SOLDIER_STATE::RUN : SOLDIER_STATE::MOVE;
        self.bTargetSoldier = kNone;
        self.bForward = unit.bForward;
    }
}

// Sets the state without looking at the old one, so it must be called only for a unit that is in
// the fight.
void updateUnitTargetCancel(const Battlefield& field, Unit& unit) {
    unit.bTargetUnit = kNone;
    unit.setGoal(unit.pos());
    unit.bState = checkUnitSoldierDes(field, unit) ? UNIT_STATE::WAIT : UNIT_STATE::STAY;
}

}  // namespace sixfold::battle
