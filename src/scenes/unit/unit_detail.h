#pragma once

#include <vector>

#include "core/base_data.h"
#include "core/stf.h"
#include "scenes/common/unit_record.h"
#include "scenes/unit/hero_records.h"
#include "scenes/unit/scene_state.h"

namespace sixfold::unit {

/// A unit's stats: its heroes' weighted sums, then its soldiers' own.
struct unitTempStr : heroTempStr {
    int hp = 0;
    int atk = 0;
    int hit = 0;
    int cri = 0;
    int par = 0;
    int sDef = 0;
    int lDef = 0;
    int mov = 0;
    int stamina = 0;
};

/// What the server tells about the open unit. Every reload replaces all of it, so keep ids, not pointers.
struct DetailRecords {
    /// Throws UnreadableReply.
    static DetailRecords read(const Reply& reply);

    unitStr dUnitData;
    std::vector<heroStr> heroData;
    std::vector<skillStr> skData;
    std::vector<equipStr> eqData;
    std::vector<itemStr> itData;
    /// Owned or not, in ascending `num`.
    std::vector<skinStr> skinData;

    // The percent of a hero's stats that the main slot and each other slot pass on to the unit.
    int hMainVal = 0;
    int hSubVal = 0;

    int unitMaxLv = 0;
    int heroMaxGrade = 0;
    int heroMaxRein = 0;
    /// In hundredths.
    int heroMaxAff = 0;
};

/// The open unit as all panels of the detail screen share it: its records, and what the player has chosen
/// and changed since opening it.
struct UnitDetail : DetailRecords {
    /// Null when the unit has no such hero, or while the soldiers are shown.
    const heroStr* findHero(int idx) const;
    heroStr* selectedHero();
    bool soldiersSelected() const { return selectDetailIdx == kNone; }

    /// The player's first stack of an item, or null, and the number in it.
    const itemStr* findItem(int iIdx) const;
    int itemCount(int iIdx) const;

    /// Whether the player holds the souls, or the epic souls, for this hero's next promotion.
    bool checkDetailHeroUpgradeItem(const BaseData& base, const heroStr& hero) const;

    /// The heroes' stats, each weighted by its slot.
    heroTempStr heroSums() const;
    void setUnitTempData();

    /// The `idx` of the open unit.
    int selectUnitIdx = kNone;
    /// The epic soul's item, which the unit list tells.
    int epicSoulIdx = kNone;

    /// The `idx` of the hero on show; kNone shows the soldiers.
    int selectDetailIdx = kNone;
    // The hero and the slot to return to when the hero list closes.
    int beforeHeroIdx = kNone;
    int beforeSlot = kNone;

    // Stats show in green or red against these: the unit's when it was opened, the hero's when chosen.
    unitTempStr uTempData;
    heroTempStr hTempData;

    /// Something has changed on the server, so leaving the detail reloads the roster.
    bool bDetailChange = false;
};

}  // namespace sixfold::unit
