#pragma once

#include <optional>

#include "core/base_data.h"

// What the base tables say about the growth of heroes and units. The server has the last word; these only
// decide what the screens offer and predict.

namespace sixfold::unit {

/// The three prices of a promotion, of which one is paid.
struct GradeCost {
    bool coveredBy(int souls, int epicSouls) const { return souls >= soul || epicSouls >= epic; }

    int soul, epic, rune;
};

/// Nothing at the highest grade, or when the table has no price for this grade and step.
std::optional<GradeCost> nextGradeCost(const BaseData& base, int bGrade, int pGrade, int heroMaxGrade);

/// Whether soldiers of class `cIdx` can change class at the unit level `lv`.
bool checkClassChange(const BaseData& base, int cIdx, int lv);
/// The level that the first change from this class needs; 0 when there is none.
int checkClassChangeLevel(const BaseData& base, int cIdx);

/// The experience that completes a level; -1 for an unknown one.
int getUnitLvExp(const BaseData& base, int lv);
/// The level that a unit of level `nowLv` reaches with `nowExp` experience.
int getLvUpLv(const BaseData& base, int nowLv, int nowExp, int unitMaxLv);

}  // namespace sixfold::unit
