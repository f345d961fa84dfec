/*
 * Offers the items that cure the chosen hero's injury and sends the one that is tapped. An
 * accepted cure closes the panel and opens a result pop-up; confirming it brings the hero's remark
 * and the reload.
 */
#include "scenes/unit/hero/healing.h"

#include "core/numbers.h"

namespace sixfold::unit {

Healing::Healing(UnitScene& scene, HeroTalk& talk)
    : CarePanel(scene, talk, "panelHeal"),
      row_(scene, panel_["View"], "Use_", [this](int iIdx) { netHeroHeal(iIdx); }) {
    scene.bind("clickBtnDetailHeal", [this] { clickBtnDetailHeal(); });
    bindExit("clickBtnHealBack", HEAL);
    scene.onPop1(HEAL_SUCCESS, [this] { leaveResult(LINE::HEALED); });
}

void Healing::clickBtnDetailHeal() {
    const heroStr* hero = detail_.selectedHero();
    if (!hero) return;
    scene_.playClick();
    scene_.setState(HEAL);
    showHeroHeal(*hero);
}

void Healing::showHeroHeal(const heroStr& hero) {
    std::vector<ItemChoice> cures;
    // The hero's health is the key of the injury's row; without a row the panel opens with no
    // cures.
    if (const heroHealStr* row = findRow(base_.hHealData, &heroHealStr::idx, hero.health)) {
        for (std::size_t i = 0; i < row->iIdx.size(); ++i) {
            // The three lists run in parallel, so an unused place is skipped by index: 5, kNone, 7
            // yields two cures.
            if (row->iIdx[i] != kNone) cures.push_back(choiceOf(row->iIdx[i], row->iName[i], row->iImg[i]));
        }
    }
    row_.show(cures);
    panel_.show();
}

void Healing::netHeroHeal(int iIdx) {
    scene_.request("0532_unit_hero_heal.php", heroForm().add("iIdx", iIdx), HEAL,
                   [this](const Reply& reply) { requestHeroHeal(reply); });
}

void Healing::requestHeroHeal(const Reply& reply) {
    if (scene_.refused(reply)) return;
    closeAfterChange();
    scene_.showResult(HEAL_SUCCESS, ENUM_POPUP1::HEALSUCCESS);
}

}  // namespace sixfold::unit
