/*
 * Builds the unit list from the server's reply and answers the roster's questions about it. `read`
 * sorts `unitData`, and `toggleStarter` sorts it again after moving a unit, so the pages and the
 * first starter follow from that order; `fUnitData`, which the reserves are taken from, keeps the
 * order of the reply. The questions about lessons and promotions combine these rows with the rules
 * of growth and change nothing.
 */
#include "scenes/unit/roster/unit_list.h"

#include <algorithm>
#include <span>

#include "core/numbers.h"
#include "scenes/common/sorts.h"
#include "scenes/unit/growth_rules.h"

namespace sixfold::unit {
namespace {

/// The text id that stands for the player's own name.
constexpr int kPlayerName = 11000;

void sortDescUnitLv(std::vector<unitStr>& units) {
    sortDesc(units, &unitStr::lv);
}

void sortDescUnitRank(std::vector<unitStr>& units) {
    sortDesc(units, [](const unitStr& unit) { return unit.hGrade[0]; });
}

// Higher values of `pos` come first, so the numbers behind UNIT_POS set the order of the groups.
void sortDescUnitPos(std::vector<unitStr>& units) {
    sortDesc(units, &unitStr::pos);
}

/// By place, then by the main hero's grade, then by level.
void sortUnits(std::vector<unitStr>& units) {
    // The last sort weighs most, and each must leave equals in order. Among starters, grade 3 at
    // level 10 thus comes before grade 2 at level 50.
    sortDescUnitLv(units);
    sortDescUnitRank(units);
    sortDescUnitPos(units);
}

Muster muster(const std::vector<unitStr>& units, int pos) {
    Muster sum;
    for (const unitStr& unit : units) {
        if (unit.pos == pos) sum = {sum.count + 1, saturatingAdd(sum.power, unit.power)};
    }
    return sum;
}

std::span<const int> subHeroes(const unitStr& unit) {
    return std::span(unit.hIdx).subspan(1);
}

bool hasOpenEmptySlot(const unitStr& unit) {
    // Slot 0 is the main hero's and not counted in `sHeroCnt`, hence the `<=`: a count of 2 opens
    // slots 0 to 2.
    for (int slot = 0; slot < kHeroSlots && slot <= unit.sHeroCnt; ++slot) {
        if (unit.hIdx[slot] == kNone) return true;
    }
    return false;
}

bool startsWithSubSlots(const unitStr& unit) {
    return unit.pos == UNIT_POS::STARTER && unit.sHeroCnt >= 1;
}

bool benchedAlone(const unitStr& unit) {
    return unit.pos == UNIT_POS::NONE && std::ranges::count(subHeroes(unit), kNone) == kHeroSlots - 1;
}

}  // namespace

UnitList UnitList::read(const Reply& reply) {
    UnitList list = reply["data"][0].read<UnitList>({{"sMax", &UnitList::sMax},
                                                     {"rMax", &UnitList::rMax},
                                                     {"esIdx", &UnitList::epicSoulIdx},
                                                     {"maxGrade", &UnitList::heroMaxGrade}});
    list.unitData = reply["unit"].list(ownUnitFields());
    list.fUnitData = reply["fUnit"].list(listedUnitFields());
    list.upItemData = reply["item"].list<upItemStr>({{"hIdx", &upItemStr::hIdx},
                                                     {"bGrade", &upItemStr::bGrade},
                                                     {"pGrade", &upItemStr::pGrade},
                                                     {"iIdx", &upItemStr::iIdx},
                                                     {"iCnt", &upItemStr::iCnt}});
    sortUnits(list.unitData);
    return list;
}

// The pointer is good until the list is sorted or replaced; a sort may leave another unit at that
// address.
const unitStr* UnitList::find(int idx) const {
    return findRow(unitData, &unitStr::idx, idx);
}

Muster UnitList::starters() const {
    return muster(unitData, UNIT_POS::STARTER);
}

Muster UnitList::reserves() const {
    return muster(fUnitData, UNIT_POS::RESERVE);
}

int UnitList::maxPage() const {
    // 8 units give 0 and 9 give 1. The size is made signed first, so an empty list gives -1 / 8,
    // which is 0.
    return (static_cast<int>(unitData.size()) - 1) / pageUnit;
}

void UnitList::toggleStarter(int idx) {
    unitStr* unit = findRow(unitData, &unitStr::idx, idx);
    if (!unit) return;
    if (unit->pos == UNIT_POS::STARTER) {
        unit->pos = UNIT_POS::NONE;
    } else if (unit->pos == UNIT_POS::NONE) {
        unit->pos = UNIT_POS::STARTER;
    }
    sortUnits(unitData);
}

bool UnitList::checkHeroUpgradeItem(const BaseData& base, const unitStr& unit) const {
    const auto epicRow = std::ranges::find_if(
        upItemData, [&](const upItemStr& row) { return row.hIdx == kNone && row.iIdx == epicSoulIdx; });
    const int epicSouls = epicRow == upItemData.end() ? 0 : epicRow->iCnt;
    return std::ranges::any_of(unit.hIdx, [&](int hero) {
        // An empty slot is passed over here, because `kNone` as a key would find the row of the
        // epic souls.
        const upItemStr* row = hero == kNone ? nullptr : findRow(upItemData, &upItemStr::hIdx, hero);
        if (!row) return false;
        const auto cost = nextGradeCost(base, row->bGrade, row->pGrade, heroMaxGrade);
        return cost && cost->coveredBy(row->iCnt, epicSouls);
    });
}

bool UnitList::suitsTutorial(const BaseData& base, const unitStr& unit, int tutorial) const {
    switch (tutorial) {
        case TUTO::GRADE_UP: return checkHeroUpgradeItem(base, unit);
        case TUTO::REINFORCE: return std::ranges::count(unit.hName, kPlayerName) > 0;
        case TUTO::CLASS_CHANGE: return checkClassChange(base, unit.sClass, unit.lv);
        // A value above 0 marks a hurt hero, and one is enough.
        case TUTO::HEAL: return std::ranges::max(unit.hHealth) > 0;
        case TUTO::SUB_HERO:
            return startsWithSubSlots(unit) && std::ranges::count(subHeroes(unit), kNone) > 0;
        default: return false;
    }
}

bool UnitList::canTeachSubHero() const {
    // The first in sorted order, so the one with the highest grade and then level; if it has no
    // free slot, later starters are not tried.
    const auto starter = std::ranges::find_if(unitData, startsWithSubSlots);
    return starter != unitData.end() && hasOpenEmptySlot(*starter) &&
           std::ranges::any_of(unitData, benchedAlone);
}

}  // namespace sixfold::unit
