/*
 * Walks a soldier either to his spot in the formation or to the spot from which he can strike his
 * target. Both ways first ask heldBack, then set him exactly on the spot if he is near it, and
 * otherwise take one step through walkTowards. Steps change only `at`, while the tests for
 * neighbours read pos(), which does not follow within these functions. The checks at the end share
 * the same boxes and tolerances, so their answers agree with the movement.
 */
#include "scenes/battle/sim/soldier_movement.h"

#include <algorithm>

#include "scenes/battle/sim/placement.h"
#include "scenes/battle/sim/targets.h"
#include "scenes/battle/sim/unit_movement.h"

namespace sixfold::battle {
namespace {

constexpr float solSize = 30;
constexpr float kShoulders = 22.5f;
// Within this distance on both axes he counts as arrived and is set on the spot.
constexpr float soldierNeerVal = 10;
constexpr float overlapSpeedVal = 0.5f;

bool near(Point a, Point b) {
    return withinBox(a, b, soldierNeerVal, soldierNeerVal);
}

bool aheadOrLevel(const soldier& self, const soldier& other) {
    return self.bForward == kFacesRight ? self.bPosX <= other.bPosX : self.bPosX >= other.bPosX;
}

bool standsHisGround(const soldier& self) {
    // Attacking, charging, holding or stuck, with hit points left. A soldier at WAIT does not
    // count, nor does one on the move.
    return !self.walking() && (soldierFightingState(self) || soldierHoldingState(self));
}

bool occupies(const soldier& other, Point spot) {
    return withinBox(spot, other.pos(), solSize, kShoulders) && standsHisGround(other);
}

template <class Test>
bool anyStandingComrade(const Battlefield& field, const soldier& self, float halfWidth, Test test) {
    return std::ranges::any_of(field.comradesOf(self), [&](int slot) {
        const soldier& other = field.gSoldier[slot];
        // He lies in his own box, so he has to be left out by address.
        return withinBox(self.pos(), other.pos(), halfWidth, kShoulders) && &other != &self &&
               other.bNowHp > 0 && !other.walking() && test(other);
    });
}

// He is about to walk into a soldier of another unit.
bool checkMoveAnotherSoldierNeer(const Battlefield& field, const soldier& self) {
    const Point front = ahead(self.pos(), self.bForward, solSize);
    return std::ranges::any_of(field.gSoldier, [&](const soldier& other) {
        // The box is a cheap way to spare most soldiers the square root.
        return withinBox(front, other.pos(), solSize, solSize) && other.uIdx != self.uIdx && other.alive() &&
               distance(front, other.pos()) <= solSize && aheadOrLevel(self, other);
    });
}

// The dead zone keeps a soldier who walks along z from flickering between left and right.
void updateSoldierForwardMove(soldier& self, float tarX) {
    constexpr float kDeadZone = 3;
    // With 2 between them he keeps his facing, with 4 he turns.
    if (std::abs(self.at.x - tarX) > kDeadZone) self.bForward = facingTowards(self.at.x, tarX, self.bForward);
}

void walkTowards(const Battlefield& field, const Unit& unit, soldier& self, Point goal, float seconds) {
    float speed = walkingSpeed(unit);
    if (self.bState == SOLDIER_STATE::RUN) {
        speed *= runSpeedVal;
        // Stamina pays for the distance at full running speed, even if a neighbour halves the step
        // below.
        self.bRunLength += speed * seconds;
        self.bNowStamina -= speed * seconds;
        if (self.bNowStamina <= 0) {
            self.bRunLength = 0;
            self.bNowStamina = 0;
            // The speed is already worked out, so this last step is still a running one.
            self.bState = SOLDIER_STATE::MOVE;
        }
    }
    self.play(Animation::Walk);
    if (checkMoveAnotherSoldierNeer(field, self)) {
        // A run that is obstructed starts to count again from zero, though he stays in RUN.
        self.bRunLength = 0;
        speed *= overlapSpeedVal;
    }
    self.at = stepTowards(self.at, goal, speed, seconds);
}

void halt(const Unit& unit, soldier& self) {
    self.bState = unit.held() ? SOLDIER_STATE::HOLD : SOLDIER_STATE::WAIT;
    // A soldier who stops gives up his target, so his next one must be found anew.
    self.bTargetSoldier = kNone;
    self.play(Animation::Waiting);
}

bool heldBack(const Battlefield& field, const Unit& unit, soldier& self) {
    // Ranged units are never held back. Others are when a comrade blocks the way or the unit
    // cannot walk. The comrade test comes first because it may also change his animation.
    if (unit.ranged() || (!checkUnitBattleSoldierForward(field, self) && unit.canWalk())) return false;
    self.bState = SOLDIER_STATE::AWAY;
    return true;
}

bool checkTargetAlive(const Battlefield& field, const soldier& self) {
    // The first test keeps kNone from being used as an index.
    return self.hasTarget() && field.gSoldier[self.bTargetSoldier].alive();
}

Point attackSpot(const Battlefield& field, const Unit& unit, const soldier& self) {
    const Point target = field.gSoldier[self.bTargetSoldier].at;
    // The spot lies on his own side of the target. From x 100, with a target at 200 and an atkPosX
    // of 40, he heads for 160.
    return ahead(target, facingTowards(self.at.x, target.x, unit.bForward), -unit.atkPosX);
}

}  // namespace

void moveSoldierToPosition(Battlefield& field, Unit& unit, soldier& self, float seconds) {
    if (heldBack(field, unit, self)) return;
    const Point spot = formationSpot(unit, self);
    // While the unit advances its spots move along with it, so being near is no reason to stop.
    if (near(self.at, spot) && (unit.standing() || unit.held())) {
        self.at = spot;
        self.bForward = unit.bForward;
        return halt(unit, self);
    }
    if (unit.advancing()) {
        // Keeps the ranks facing forward, even when a soldier has to drop back to his spot.
        self.bForward = unit.bForward;
    } else {
        updateSoldierForwardMove(self, spot.x);
    }
    walkTowards(field, unit, self, spot, seconds);
}

void moveSoldierToTarget(Battlefield& field, Unit& unit, soldier& self, float seconds) {
    if (!checkTargetAlive(field, self)) return halt(unit, self);
    if (heldBack(field, unit, self)) return;
    const Point spot = attackSpot(field, unit, self);
    if (near(self.at, spot)) {
        // Has to come before the snap, after which both x values are equal and show no direction.
        updateSoldierForward(unit, self, self.at.x, spot.x);
        self.at = spot;
        // If no fight comes of it he halts and lets the target go.
        if (!engage(field, unit, self)) halt(unit, self);
        return;
    }
    // His state machine has just found nobody in reach, and neither he nor anyone else has moved since.
    updateSoldierForwardMove(self, spot.x);
    walkTowards(field, unit, self, spot, seconds);
}

void updateSoldierForward(const Unit& unit, soldier& self, float myX, float tarX) {
    // Whole numbers make 100.2 and 100.9 count as level.
    self.bForward = facingTowards(truncated(myX), truncated(tarX), unit.bForward);
}

bool checkSoldierPosition(const Unit& unit, const soldier& self) {
    return near(self.at, formationSpot(unit, self));
}

bool checkThisSoldierNeerUnit(const Unit& unit, const soldier& self) {
    return self.alive() && withinBox(unit.pos(), self.pos(), 150, 125);
}

bool checkOverLapSoldier(const Battlefield& field, const soldier& self) {
    // Counts comrades on either side of him, in front or behind; checkNeerSoldierFight looks
    // further along x but leaves out those behind.
    return anyStandingComrade(field, self, kShoulders, [](const soldier&) { return true; });
}

bool checkNeerSoldierFight(const Battlefield& field, const soldier& self) {
    return anyStandingComrade(field, self, solSize,
                              [&](const soldier& other) { return aheadOrLevel(self, other); });
}

bool checkUnitBattleSoldierForward(const Battlefield& field, soldier& self) {
    const Point front = ahead(self.pos(), self.bForward, solSize);
    // The box reaches from 7.5 to 52.5 ahead of him along x, and 15 to either side along z.
    for (const soldier& other : field.soldiersOf(field.unitOf(self))) {
        // The box begins beyond him, so whoever is in it is someone else, and ahead.
        if (!withinBox(front, other.pos(), kShoulders, solSize / 2)) continue;
        if (other.bForward != self.bForward || !standsHisGround(other)) continue;
        // Not a pure test: behind a comrade who is not playing his walk, he stops playing his own.
        if (other.animation != Animation::Walk) self.play(Animation::Waiting);
        return true;
    }
    return false;
}

bool moveAbleUnitPosition(const Battlefield& field, const Unit& unit, const soldier& self) {
    const Point spot = formationSpot(unit, self);
    // Only enemies can block a place in the formation, whereas at an attack spot comrades block as
    // well.
    return std::ranges::none_of(field.enemiesOf(self),
                                [&](int slot) { return occupies(field.gSoldier[slot], spot); });
}

bool moveAbleTargetPosition(const Battlefield& field, const Unit& unit, const soldier& self) {
    // Also guards attackSpot, which reads the target's record.
    if (!checkTargetAlive(field, self)) return false;
    const Point spot = attackSpot(field, unit, self);
    return std::ranges::none_of(
        field.gSoldier, [&](const soldier& other) { return &other != &self && occupies(other, spot); });
}

}  // namespace sixfold::battle
