/*
 * Decides who enters the fight and when it is over. checkReinforcement() fills each side's
 * vacancies from its reserves at random entries, or, in the tutorial, brings in fixed units at
 * fixed points once the script awaits them. endIfDecided() asks checkWinner() which side still
 * holds the field and then closes the fight, or moves the tutorial on.
 */
#include "scenes/battle/sim/outcome.h"

#include <algorithm>
#include <initializer_list>

#include "scenes/battle/sim/placement.h"

namespace sixfold::battle {
namespace {

// For each side, not for both together.
constexpr int kUnitsInFight = 6;
constexpr int kNoTile = 999;  // counts as placed

int unitsInFight(const Battlefield& field, SIDE side) {
    return static_cast<int>(std::ranges::count_if(
        field.gUnit, [&](const Unit& unit) { return unit.side == side && checkThisUnitInField(unit); }));
}

// Units of both sides block an entry, up to and including 100 away on both axes.
bool checkReinforceNeerUnit(const Battlefield& field, Point entry) {
    return std::ranges::any_of(field.gUnit, [&](const Unit& unit) {
        return checkThisUnitInField(unit) && withinBox(entry, unit.pos(), 100, 100);
    });
}

void onReinforceUnit(Battlefield& field, Unit& unit, Point entry) {
    unit.bArPoint = kNoTile;
    onFieldUnit(field, unit, entry, UNIT_STATE::WAIT);
    field.listener.effectShown(Effect::Arrival, {entry.x, 60, entry.z});
    field.listener.unitReinforced(unit);
}

// A unit whose entry is taken tries again in the next frame.
void setReinforceUnit(Battlefield& field, Unit& unit) {
    // Both draws are made before the entry is checked, so a blocked try uses up chance as well.
    // Their order matters: swapping them changes every later draw of a seeded fight.
    const float out = field.dice.between(1050, 1200);
    const Point entry{unit.own() ? -out : out, -field.dice.between(70, 750)};
    if (!checkReinforceNeerUnit(field, entry)) onReinforceUnit(field, unit, entry);
}

struct ScriptedEntry {
    std::size_t slot;
    Point point;
};

void bringScripted(Battlefield& field, int step, std::initializer_list<ScriptedEntry> entries) {
    const auto waits = [&](std::size_t slot) {
        return slot < field.gUnit.size() && field.gUnit[slot].bState == UNIT_STATE::RESERVE;
    };
    const std::size_t leader = entries.begin()->slot;
    // The step can be awaited for many frames; once the leader has left RESERVE, nothing more is
    // brought in. The leader is the first entry, so the list must not be empty.
    if (!field.tutorialAwaits(step) || !waits(leader)) return;
    for (const ScriptedEntry& entry : entries) {
        if (waits(entry.slot)) onReinforceUnit(field, field.gUnit[entry.slot], entry.point);
    }
    field.listener.unitPresented(field.gUnit[leader]);
}

// An engine of war is worth nothing without its gunner.
bool holdsField(const Battlefield& field, SIDE side) {
    return std::ranges::any_of(field.gUnit, [&](const Unit& unit) {
        return unit.side == side && checkThisUnitInField(unit) &&
               (unit.atkKind != 1 || field.soldiersOf(unit)[kGunner].alive());
    });
}

}  // namespace

void checkReinforcement(Battlefield& field) {
    if (field.tutorial()) {
        bringScripted(field, tutorial_step::kOwnReserve, {{1, {-1100, -300}}});
        bringScripted(field, tutorial_step::kEnemyReserves,
                      {{3, {1250, -300}}, {4, {1280, -450}}, {5, {1240, -150}}});
        return;
    }
    for (const SIDE side : {SIDE::MY, SIDE::ENEMY}) {
        // With four units in the fight there are two vacancies, and the first two reserves in pool
        // order try to enter. A blocked try still uses up its vacancy for this frame.
        int vacancies = kUnitsInFight - unitsInFight(field, side);
        for (Unit& unit : field.gUnit) {
            if (unit.side == side && unit.bState == UNIT_STATE::RESERVE && vacancies-- > 0)
                setReinforceUnit(field, unit);
        }
    }
}

SIDE checkWinner(Battlefield& field) {
    const bool enemyHolds = holdsField(field, SIDE::ENEMY);
    if (enemyHolds && holdsField(field, SIDE::MY)) return SIDE::NONE;
    // If neither side holds the field, the win goes to SIDE::MY.
    const SIDE winner = enemyHolds ? SIDE::ENEMY : SIDE::MY;
    for (soldier& self : field.gSoldier) {
        if (self.side == winner && self.alive()) self.beginAction(SOLDIER_STATE::WIN);
    }
    return winner;
}

void endIfDecided(Battlefield& field) {
    // Once the fight is over no winner is looked for, so battleWon is not sent again.
    const SIDE winner = field.fighting ? checkWinner(field) : SIDE::NONE;
    if (winner == SIDE::NONE) return;
    // Up to this step a decided skirmish only advances the script: fighting stays true and win is
    // not set.
    if (field.tutorial() && field.tutoNum <= tutorial_step::kAutoBattle) {
        field.passTutorialStep(tutorial_step::kWinSkirmish);
        return;
    }
    field.fighting = false;
    field.win = winner;
    field.listener.battleWon(winner);
}

}  // namespace sixfold::battle
