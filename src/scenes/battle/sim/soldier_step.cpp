/*
 * Runs one frame for each shown soldier of a unit: a target who is dying is let go, the handler
 * for the soldier's state runs, and moveTo follows. Walking, waiting and holding soldiers first
 * try to engage, so a blow within reach goes before any step or rest. Handlers write the next
 * state into bState, and it is acted on in the following frame. MOVE serves two journeys, and
 * bTargetSoldier decides between them: to the enemy when it is set, otherwise to the formation
 * spot.
 */
#include "scenes/battle/sim/soldier_step.h"

#include <algorithm>

#include "scenes/battle/sim/attacks.h"
#include "scenes/battle/sim/orders.h"
#include "scenes/battle/sim/outcome.h"
#include "scenes/battle/sim/soldier_movement.h"
#include "scenes/battle/sim/targets.h"
#include "scenes/battle/sim/unit_movement.h"

namespace sixfold::battle {
namespace {

using enum SOLDIER_STATE;

constexpr float staminaHealVal = 0.25f;
constexpr float kPoseSeconds = 2;

// Stamina comes back at a quarter of walking speed: at speed 20 he gains 5 a second, up to
// bMaxStamina. Clearing bRunLength means that he must run again before engage grants him a charge.
void rest(const Unit& unit, soldier& self, float seconds) {
    const auto full = static_cast<float>(self.bMaxStamina);
    if (self.bNowStamina < full) {
        self.bNowStamina = std::min(self.bNowStamina + walkingSpeed(unit) * seconds * staminaHealVal, full);
    }
    self.bRunLength = 0;
    self.play(Animation::Waiting);
}

// The target has to go as well, or MOVE would take him to the enemy instead of to his spot.
void returnToSpot(soldier& self) {
    self.bTargetSoldier = kNone;
    self.bState = MOVE;
}

// A close-combat unit at strength keeps its ranks until it has a target, and again once it has met it.
bool keepsRanks(const Battlefield& field, const Unit& unit) {
    if (unit.ranged() || thinned(field, unit)) return false;
    // With a target, ranks hold only while the unit is fighting one that is not ranged. On the
    // approach, and against shooters, its soldiers may chase on their own.
    return !unit.hasTarget() || (!targetsRangedUnit(field, unit) && checkNowFightingUnit(field, unit));
}

bool outOfPlace(const Battlefield& field, const Unit& unit, const soldier& self) {
    return checkOverLapSoldier(field, self) || !checkThisSoldierNeerUnit(unit, self);
}

// WAIT and HOLD.
void standBy(Battlefield& field, Unit& unit, soldier& self, float seconds) {
    // Read before the chase, which may change bState to MOVE.
    const bool waiting = self.bState == WAIT;
    const bool chasing = !keepsRanks(field, unit) && chaseNewTarget(field, unit, self);
    if (!checkSoldierPosition(unit, self)) {
        const bool wantsBack = !chasing || outOfPlace(field, unit, self);
        // A waiting soldier with nothing to chase goes back unconditionally. One who holds, or who
        // has just found a target but overlaps a comrade or has strayed, goes back only if no
        // enemy is on his spot, and then loses that target.
        if ((waiting && !chasing) || (wantsBack && moveAbleUnitPosition(field, unit, self)))
            returnToSpot(self);
    }
    if (self.bState == MOVE) return;
    rest(unit, self, seconds);
    if (waiting) self.bForward = unit.bForward;
}

void awayRanged(Battlefield& field, Unit& unit, soldier& self) {
    const bool mayChase = !unit.advancing() && !unit.held() && checkThisSoldierNeerUnit(unit, self);
    if (mayChase && chaseNewTarget(field, unit, self)) return;
    if (!checkSoldierPosition(unit, self)) returnToSpot(self);
}

void awayClose(Battlefield& field, const Unit& unit, soldier& self) {
    // With the way ahead clear he moves on and keeps his target, if he has one. Otherwise he stays
    // behind the fight, unless he belongs to an AI unit that is not fighting and he is out of
    // place.
    if (!checkUnitBattleSoldierForward(field, self)) {
        self.bRunLength = 0;
        self.bState = MOVE;
    } else if (unit.bAi && !checkSoldierPosition(unit, self) && !checkNowFightingUnit(field, unit) &&
               outOfPlace(field, unit, self) && moveAbleUnitPosition(field, unit, self)) {
        returnToSpot(self);
    }
}

void away(Battlefield& field, Unit& unit, soldier& self, float seconds) {
    if (!unit.canWalk()) {
        self.bState = WAIT;
        return;
    }
    if (engage(field, unit, self)) return;
    if (unit.ranged()) {
        awayRanged(field, unit, self);
    } else {
        awayClose(field, unit, self);
    }
    // The handlers above may have set him moving, and resting would then replace his animation.
    if (self.bState == AWAY) rest(unit, self, seconds);
}

enum class Pose { Begins, Lasts, Ends };

// Death and victory are each held for a while.
Pose advancePose(soldier& self, float seconds) {
    // Expects bActStep to be 0 when the state is entered. With frames of 0.5 seconds, the first
    // call gives Begins and zeroes the timer, the next four give Lasts as it climbs to 2, and the
    // sixth gives Ends.
    self.bActTimer += seconds;
    if (self.bActStep == 0) {
        self.bActStep = 1;
        self.bActTimer = 0;
        return Pose::Begins;
    }
    if (self.bActStep == 2) return Pose::Ends;
    if (self.bActTimer >= kPoseSeconds) self.bActStep = 2;
    return Pose::Lasts;
}

void actionSoldierDie(Battlefield& field, Unit& unit, soldier& self, float seconds) {
    const Pose pose = advancePose(self, seconds);
    if (pose == Pose::Begins) {
        self.play(Animation::Die);
        // The unit retires as its last soldier starts to fall, not when his pose is over.
        if (checkUnitSoldierHp(field, unit) <= 0 && unit.shown()) {
            unit.bState = UNIT_STATE::RETIRE;
            unit.setGoal(unit.pos());
        }
    } else if (pose == Pose::Ends) {
        self.bNowHp = 0;
        self.bActTimer = 0;
        self.bRunLength = 0;
        // Hidden soldiers are skipped by updateFightFieldSoldier, so this branch runs once for
        // each death.
        self.shown = false;
        endIfDecided(field);
    }
}

void actionSoldierWin(const Battlefield& field, Unit& unit, soldier& self, float seconds) {
    const Pose pose = advancePose(self, seconds);
    if (pose == Pose::Begins) {
        self.play(Animation::Victory);
        updateUnitTargetCancel(field, unit);
    } else if (pose == Pose::Ends) {
        endAction(self, WAIT);
    }
}

void stepByState(Battlefield& field, Unit& unit, soldier& self, float seconds) {
    switch (self.bState) {
        case ATTACK:
        case CHARGE: return actionSoldierAtk(field, unit, self, seconds);
        case DIE: return actionSoldierDie(field, unit, self, seconds);
        case WIN: return actionSoldierWin(field, unit, self, seconds);
        case AWAY: return away(field, unit, self, seconds);
        case MOVE:
        case RUN:
            if (engage(field, unit, self)) return;
            return (self.hasTarget() ? moveSoldierToTarget : moveSoldierToPosition)(field, unit, self,
                                                                                    seconds);
        case WAIT:
        case HOLD:
            if (!engage(field, unit, self)) standBy(field, unit, self, seconds);
            return;
        case MAKE: return;
    }
}

}  // namespace

void updateFightFieldSoldier(Battlefield& field, Unit& unit, float seconds) {
    for (soldier& self : field.soldiersOf(unit)) {
        if (!self.shown) continue;
        // A soldier in the middle of an attack keeps his target even while it is dying.
        if (self.hasTarget() && !self.attacking() && field.gSoldier[self.bTargetSoldier].bState == DIE) {
            self.bTargetSoldier = kNone;
        }
        stepByState(field, unit, self, seconds);
        self.moveTo(self.at);
    }
}

}  // namespace sixfold::battle
