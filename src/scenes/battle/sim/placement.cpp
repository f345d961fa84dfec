/*
 * Seats the ready units of both sides on tiles and stands their soldiers in formation around them.
 * setAutoArrangementUnit goes through gUnit in order and picks a tile by weighted lottery, or from
 * a fixed table in the tutorial; onFieldUnit then sets state, facing and place. Soldiers take
 * their spots last, because formationSpot reads the unit's place, facing and form. A tile counts
 * as taken through the ONFIELD state and bArPoint of its unit, so each placement narrows the
 * lottery for the units after it.
 */
#include "scenes/battle/sim/placement.h"

#include <algorithm>
#include <array>

namespace sixfold::battle {
namespace {

using Formation = std::array<Point, unitSolCnt>;

// Rows go by bNowForm, entries by the soldier's number. The offsets hold for a unit that faces
// right, so a positive x lies towards its front.
constexpr std::array<Formation, uForm> kFormations{{
    {{{0, 0}, {70, 30}, {50, -60}, {10, 65}, {-50, -70}, {-80, 10}}},
    {{{60, 0}, {0, -35}, {0, 35}, {-50, -70}, {-50, 70}, {-55, 0}}},
    {{{40, 20}, {40, -20}, {-10, 20}, {-10, -20}, {-60, 20}, {-60, -20}}},
    {{{30, 0}, {40, 55}, {40, -55}, {-30, 0}, {-20, -55}, {-20, 55}}},
}};
constexpr Formation kBallistaCrew{{{90, -40}, {0, -60}, {-100, 0}, {80, 60}, {-60, 30}, {-30, -10}}};
constexpr Formation kCannonCrew{{{90, -40}, {60, 60}, {-10, -60}, {-70, 45}, {-100, 0}, {-30, -10}}};

const Formation& formationOf(const Unit& unit) {
    // Crews keep their own places whatever bNowForm says.
    if (unit.soldierClass == SoldierClass::Ballista) return kBallistaCrew;
    if (unit.soldierClass == SoldierClass::Cannon) return kCannonCrew;
    // A form outside the table, kNone included, falls back to row 0.
    return kFormations[unit.bNowForm >= 0 && unit.bNowForm < uForm ? unit.bNowForm : 0];
}

// Front-line units all but insist on the column nearer the enemy, the others on the one behind it.
int getFieldPoint(const Unit& unit, int tile) {
    const bool front =
        unit.own() ? tile >= kFirstOwnTile + kTilesPerColumn : tile < kFirstEnemyTile + kTilesPerColumn;
    // The weight is 100 when column and kind agree. Archers get 1 in the front column and 100
    // behind it. A tIdx below kMilitia would pass frontLine(), so the first test sends it to the
    // rear as well.
    return front == (unit.tIdx >= kMilitia && unit.frontLine()) ? 100 : 1;
}

void placeOnTile(Battlefield& field, Unit& unit, int tile) {
    if (unit.bState != UNIT_STATE::READY) return;
    unit.bArPoint = tile;
    onFieldUnit(field, unit, tilePosition(tile), UNIT_STATE::ONFIELD);
}

void setArrangementPosition(Battlefield& field, Unit& unit) {
    const int first = unit.own() ? kFirstOwnTile : kFirstEnemyTile;
    Lottery& tiles = field.lottery.begin();
    for (int tile = first; tile < first + kTilesPerSide; ++tile) {
        if (!tileTaken(field, tile)) tiles.add(tile, getFieldPoint(unit, tile));
    }
    if (!tiles.empty()) {
        placeOnTile(field, unit, tiles.drawByWeight(field.dice).holder);
    } else if (unit.bState == UNIT_STATE::READY) {
        // Only a ready unit may fall into the reserve; a retired one keeps its state.
        unit.bState = UNIT_STATE::RESERVE;
    }
}

void setArrangementTutoPosition(Battlefield& field, Unit& unit) {
    constexpr std::array kTileOfUnit{5, 2, 29, 32, 34, 35};
    // Unit 2 goes to tile 29; an idx outside the table takes the first own tile.
    const bool scripted = unit.idx >= 0 && unit.idx < std::ssize(kTileOfUnit);
    placeOnTile(field, unit, scripted ? kTileOfUnit[unit.idx] : kFirstOwnTile);
}

}  // namespace

Point formationOffset(const Unit& unit, int number) {
    // `number` must lie within the formation. In form 0 soldier 1 stands at {70, 30}, or at {-70,
    // -30} when the unit faces left.
    const Point offset = formationOf(unit)[number];
    return unit.bForward == kFacesRight ? offset : Point{-offset.x, -offset.z};
}

Point formationSpot(const Unit& unit, const soldier& self) {
    const Point offset = formationOffset(unit, self.number);
    return {unit.bPosX + offset.x, unit.bPosZ + offset.z};
}

void setAutoArrangementUnit(Battlefield& field) {
    for (Unit& unit : field.gUnit) {
        if (unit.bState == UNIT_STATE::READY && checkUnitSoldierHp(field, unit) <= 0) {
            unit.bState = UNIT_STATE::RETIRE;
            unit.bArPoint = kNone;
        } else if (unit.own() || unit.side == SIDE::ENEMY) {
            (field.tutorial() ? setArrangementTutoPosition : setArrangementPosition)(field, unit);
        }
    }
}

void onFieldUnit(Battlefield& field, Unit& unit, Point point, UNIT_STATE state) {
    unit.bState = state;
    // A form that was already chosen survives.
    if (unit.bNowForm == kNone) unit.bNowForm = unit.formation;
    unit.bForward = unit.own() ? kFacesRight : kFacesLeft;
    unit.moveTo(point);
    unit.setGoal(point);
    unit.spawned = true;
    // Needs the form, facing and place set above.
    changeArrFieldSoldier(field, unit);
    for (soldier& self : field.soldiersOf(unit)) {
        self.bState = SOLDIER_STATE::WAIT;
        self.shown = true;
    }
}

void changeArrFieldSoldier(Battlefield& field, const Unit& unit) {
    for (soldier& self : field.soldiersOf(unit)) {
        self.bForward = unit.bForward;
        self.moveTo(formationSpot(unit, self));
    }
}

bool tileTaken(const Battlefield& field, int tile) {
    return std::ranges::any_of(field.gUnit, [&](const Unit& unit) {
        return unit.bState == UNIT_STATE::ONFIELD && unit.bArPoint == tile;
    });
}

void moveToTile(Battlefield& field, Unit& unit, int tile) {
    if (unit.bState != UNIT_STATE::ONFIELD) return;
    unit.bArPoint = tile;
    unit.moveTo(tilePosition(tile));
    unit.setGoal(unit.at);
    changeArrFieldSoldier(field, unit);
}

bool swapTiles(Battlefield& field, Unit& first, Unit& second) {
    const auto movable = [](const Unit& unit) { return unit.own() && unit.bState == UNIT_STATE::ONFIELD; };
    if (!movable(first) || !movable(second)) return false;
    // Kept because the first move overwrites bArPoint. Between the two moves both units share a
    // tile, which moveToTile does not check.
    const auto firstTile = static_cast<int>(first.bArPoint);
    moveToTile(field, first, static_cast<int>(second.bArPoint));
    moveToTile(field, second, firstTile);
    return true;
}

}  // namespace sixfold::battle
