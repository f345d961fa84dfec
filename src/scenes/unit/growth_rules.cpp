/*
 * Answers questions about growth by searching the base tables, with a fallback result where no row
 * fits.
 */
#include "scenes/unit/growth_rules.h"

#include <algorithm>

#include "core/numbers.h"

namespace sixfold::unit {

std::optional<GradeCost> nextGradeCost(const BaseData& base, int bGrade, int pGrade, int heroMaxGrade) {
    const heroGradeStr* row = findRow(base.hGradeData, &heroGradeStr::grade, bGrade);
    // The two grades together count against the maximum: 4 and 2 with a maximum of 6 give no cost.
    if (!row || !elementAt(row->upSoul, pGrade) || saturatingAdd(bGrade, pGrade) >= heroMaxGrade) return {};
    return GradeCost{row->upSoul[pGrade], row->upEpic[pGrade], row->upRune[pGrade]};
}

bool checkClassChange(const BaseData& base, int cIdx, int lv) {
    return std::ranges::any_of(base.sChangeData,
                               [&](const solChangeStr& row) { return row.cIdx == cIdx && row.lv <= lv; });
}

int checkClassChangeLevel(const BaseData& base, int cIdx) {
    const solChangeStr* row = findRow(base.sChangeData, &solChangeStr::cIdx, cIdx);
    return row ? row->lv : 0;
}

int getUnitLvExp(const BaseData& base, int lv) {
    const unitLevelStr* row = findRow(base.uLvData, &unitLevelStr::lv, lv);
    return row ? row->exp : -1;
}

int getLvUpLv(const BaseData& base, int nowLv, int nowExp, int unitMaxLv) {
    int lv = nowLv;
    // Each level's experience is spent in turn: if levels 1 and 2 need 100 and 150, 260 takes
    // level 1 to 3.
    for (int left = nowExp; lv < unitMaxLv; ++lv) {
        const int need = getUnitLvExp(base, lv);
        // An unknown level yields -1, which would otherwise add experience and raise the level.
        if (need < 1 || left < need) break;
        left -= need;
    }
    return lv;
}

}  // namespace sixfold::unit
