#pragma once

#include <vector>

#include "core/base_data.h"
#include "scenes/common/unit_record.h"
#include "scenes/unit/scene_state.h"

namespace sixfold::unit {

/// What a hero owns towards the next promotion. The row of hero -1 counts the epic souls.
struct upItemStr {
    int hIdx = 0;
    int bGrade = 0;
    int pGrade = 0;
    int iIdx = 0;
    int iCnt = 0;
};

/// The number and the combined power of the units in one place.
struct Muster {
    int count = 0;
    int power = 0;
};

/// The player's units in the order of the roster, and what can be told from them without opening one.
struct UnitList {
    static constexpr int pageUnit = 8;

    /// Throws UnreadableReply.
    static UnitList read(const Reply& reply);

    const unitStr* find(int idx) const;
    Muster starters() const;
    Muster reserves() const;
    int maxPage() const;

    /// Moves a unit into the starters or out of them. A reserve, or a unit that is not listed, stays put.
    void toggleStarter(int idx);

    /// Whether the souls for a promotion of one of the unit's heroes are at hand.
    bool checkHeroUpgradeItem(const BaseData& base, const unitStr& unit) const;
    /// Whether the unit can do what a tutorial teaches.
    bool suitsTutorial(const BaseData& base, const unitStr& unit, int tutorial) const;
    /// The first starter with lieutenants' slots has one free, and a benched hero could fill it.
    bool canTeachSubHero() const;

    std::vector<unitStr> unitData;
    std::vector<unitStr> fUnitData;
    std::vector<upItemStr> upItemData;
    /// The most starters and reserves allowed.
    int sMax = 0;
    int rMax = 0;
    int epicSoulIdx = kNone;
    int heroMaxGrade = 0;
};

}  // namespace sixfold::unit
