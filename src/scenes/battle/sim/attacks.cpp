/*
 * Carries a soldier's attack or charge through its steps, one call a frame. bActTimer measures the
 * time and bActStep goes from not begun to swinging to struck, by at most one step a call; when
 * the time is up, endAction drops the target and begins the next state. Close-combat units strike
 * a box ahead of the soldier, while ranged ones make a bullet as the swing begins and shoot it
 * later.
 */
#include "scenes/battle/sim/attacks.h"

#include "scenes/battle/sim/blows.h"
#include "scenes/battle/sim/bullets.h"
#include "scenes/battle/sim/targets.h"

namespace sixfold::battle {
namespace {

constexpr float kChargeSeconds = 2.75f;

// The values of bActStep.
constexpr int kNotBegun = 0;
constexpr int kSwinging = 1;
constexpr int kStruck = 2;

float momentOfType(const Unit& unit) {
    if (unit.tIdx == kArchers) return 2.0f;
    return unit.tIdx == kArtillery ? 0.7f : 0.5f;
}

float strikeMoment(const Unit& unit) {
    return unit.soldierClass == SoldierClass::Phalanx ? 1.0f : momentOfType(unit);
}

float releaseMoment(const Unit& unit) {
    const bool slow = unit.crew() || unit.soldierClass == SoldierClass::Battlemages ||
                      unit.soldierClass == SoldierClass::Warlocks;
    return slow ? 1.9f : momentOfType(unit);
}

void beginSwing(soldier& self) {
    self.play(Animation::Attack);
    self.bActStep = kSwinging;
    // Drops the time added so far, so that the strike moment and the length of the attack count
    // from this frame.
    self.bActTimer = 0;
}

void actionSoldierAtkClose(Battlefield& field, Unit& unit, soldier& self) {
    if (self.bActTimer >= (self.bState == SOLDIER_STATE::CHARGE ? kChargeSeconds : unit.atkTime)) {
        endAction(self, SOLDIER_STATE::WAIT);
        // The old target is already dropped at this point.
        if (thinned(field, unit) && !checkEnemyAtk(field, unit, self)) chaseNewTarget(field, unit, self);
    } else if (self.bActStep == kNotBegun) {
        beginSwing(self);
    } else if (self.bActStep == kSwinging && self.bActTimer > strikeMoment(unit)) {
        strikeAround(field, self, ahead(self.pos(), self.bForward, unit.atkPosX));
        self.bActStep = kStruck;
    }
}

void actionSoldierAtkLong(Battlefield& field, const Unit& unit, soldier& self) {
    // The target is checked first because its number indexes gSoldier below; losing it at any step
    // ends the attack.
    if (!self.hasTarget() || self.bActTimer >= unit.atkTime) {
        endAction(self, SOLDIER_STATE::AWAY);
    } else if (self.bActStep == kNotBegun) {
        beginSwing(self);
        makeBullet(field, self);
    } else if (self.bActStep == kSwinging && self.bActTimer > releaseMoment(unit)) {
        // Aims at where the target is now, not where it was when the swing began.
        shotBullet(field, self, field.gSoldier[self.bTargetSoldier].at);
        self.bActStep = kStruck;
    }
}

}  // namespace

void actionSoldierAtk(Battlefield& field, Unit& unit, soldier& self, float seconds) {
    self.bActTimer += seconds;
    if (unit.ranged()) {
        actionSoldierAtkLong(field, unit, self);
    } else {
        actionSoldierAtkClose(field, unit, self);
    }
}

void endAction(soldier& self, SOLDIER_STATE next) {
    self.beginAction(next);
    // The charge bonus of a blow is read from this length, so it has to last until the blow is
    // done.
    self.bRunLength = 0;
    self.bTargetSoldier = kNone;
    self.play(Animation::Waiting);
}

}  // namespace sixfold::battle
