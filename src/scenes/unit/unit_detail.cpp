/*
 * Builds a complete set of records from the server's reply for one unit, then answers the panels'
 * questions from it. The lookups search the lists by id at each call, so they need no index that a
 * reload would have to rebuild. The heroes' weighted sums and the soldiers' own figures meet in a
 * baseline that is computed from whatever records are loaded at that moment, so the records must
 * be in place before it is taken.
 */
#include "scenes/unit/unit_detail.h"

#include "core/numbers.h"
#include "core/stf_fields.h"
#include "scenes/common/item_cell.h"
#include "scenes/common/sorts.h"
#include "scenes/unit/growth_rules.h"

namespace sixfold::unit {
namespace {

Fields<DetailRecords> limitFields() {
    return {{"hMainVal", &DetailRecords::hMainVal},   {"hSubVal", &DetailRecords::hSubVal},
            {"maxLv", &DetailRecords::unitMaxLv},     {"maxGrade", &DetailRecords::heroMaxGrade},
            {"maxRein", &DetailRecords::heroMaxRein}, {"maxAff", &DetailRecords::heroMaxAff}};
}

Fields<unitStr> openUnitFields() {
    return unitFields().with({{"solEx", &unitStr::sEx},
                              {"solTEx", &unitStr::stEx},
                              {"solTForm{0}", &unitStr::stForm},
                              {"solNowForm", &unitStr::sNowForm},
                              {"solAtkType", &unitStr::atkType},
                              {"solHitType", &unitStr::hitType},
                              {"hp", &unitStr::hp},
                              {"atk", &unitStr::atk},
                              {"hit", &unitStr::hit},
                              {"cri", &unitStr::cri},
                              {"par", &unitStr::par},
                              {"sDef", &unitStr::sDef},
                              {"lDef", &unitStr::lDef},
                              {"mov", &unitStr::mov},
                              {"stamina", &unitStr::stamina}});
}

Fields<heroStr> openHeroFields() {
    return heroFields().with({{"heName", &heroStr::heName},
                              {"rItemIdx", &heroStr::rItemIdx},
                              {"bGrade", &heroStr::bGrade},
                              {"pGrade", &heroStr::pGrade},
                              {"fGift", &heroStr::fGift}});
}

void sortAscSkinNum(std::vector<skinStr>& skins) {
    sortAsc(skins, &skinStr::num);
}

}  // namespace

DetailRecords DetailRecords::read(const Reply& reply) {
    DetailRecords records = reply["data"][0].read(limitFields());
    unitStr& unit = records.dUnitData = reply["unit"][0].read(openUnitFields());
    // `unit` refers into `records`, so the correction lands in the result. A formation outside 0
    // to kFormations - 1 becomes 0, and readers of the records get a value in range.
    if (unit.sNowForm < 0 || unit.sNowForm >= kFormations) unit.sNowForm = 0;
    records.heroData = reply["hero"].list(openHeroFields());
    records.eqData = reply["equip"].list(equipFields().with({{"goldVal", &equipStr::goldVal}}));
    records.skData = reply["skill"].list(skillFields());
    records.itData = reply["item"].list(itemFields());
    records.skinData = reply["skin"].list(skinFields());
    // Establishes the ascending order that `skinData` promises, whatever order the reply lists the
    // skins in.
    sortAscSkinNum(records.skinData);
    return records;
}

const heroStr* UnitDetail::findHero(int idx) const {
    // kNone is answered before the search, so a row that carried -1 as its `idx` could not pass
    // for a hero.
    return idx == kNone ? nullptr : findRow(heroData, &heroStr::idx, idx);
}

heroStr* UnitDetail::selectedHero() {
    return soldiersSelected() ? nullptr : findRow(heroData, &heroStr::idx, selectDetailIdx);
}

const itemStr* UnitDetail::findItem(int iIdx) const {
    return findRow(itData, &itemStr::iIdx, iIdx);
}

int UnitDetail::itemCount(int iIdx) const {
    return heldCount(itData, iIdx);
}

bool UnitDetail::checkDetailHeroUpgradeItem(const BaseData& base, const heroStr& hero) const {
    // When there is no next cost, the result is false before either stack is counted. Otherwise
    // the hero's own soul item and the epic souls are both offered towards the cost.
    const auto cost = nextGradeCost(base, hero.bGrade, hero.pGrade, heroMaxGrade);
    return cost && cost->coveredBy(itemCount(hero.rItemIdx), itemCount(epicSoulIdx));
}

heroTempStr UnitDetail::heroSums() const {
    heroTempStr sums;
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        const heroStr* hero = findHero(dUnitData.hIdx[slot]);
        // An empty slot, or an id without a row in `heroData`, adds nothing to the sums.
        if (!hero) continue;
        // The cast comes before the division, since whole-number division would turn every percent
        // below 100 into 0. With hMainVal 100 and hSubVal 25, a hero with 80 `str` adds 80 from
        // slot 0 but 20 from another slot.
        const float weight = static_cast<float>(slot == 0 ? hMainVal : hSubVal) / 100;
        const heroTempStr stats = statsOf(*hero);
        sums.str += weight * stats.str;
        sums.wis += weight * stats.wis;
        sums.dex += weight * stats.dex;
        sums.luk += weight * stats.luk;
    }
    return sums;
}

void UnitDetail::setUnitTempData() {
    const unitStr& unit = dUnitData;
    // The values are matched by position: first the hero sums for the base struct, then the
    // members of unitTempStr in their declared order. Reordering those members without this list
    // would mix up the stats.
    uTempData = {heroSums(), unit.hp,   unit.atk,  unit.hit, unit.cri,
                 unit.par,   unit.sDef, unit.lDef, unit.mov, unit.stamina};
}

}  // namespace sixfold::unit
