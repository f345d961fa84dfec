/*
 * Starts the training of a hero's skill, or finishes a running one at once for items. One button
 * serves both: clickBtnDetailSkillUp sends the start request for an idle skill and otherwise opens
 * the panel with the price. Each tap looks the skill up again through trainableSkill, so no
 * pointer into the detail data is stored across a request.
 */
#include "scenes/unit/hero/skill_training.h"

#include "core/numbers.h"
#include "core/scene/widgets.h"

namespace sixfold::unit {
namespace {

// Both conditions are needed: a state above 0 with no time left does not count as training.
bool inTraining(const skillStr& skill) {
    return skill.state > 0 && skill.stTime > 0;
}

}  // namespace

SkillTraining::SkillTraining(UnitScene& scene, HeroTalk& talk) : CarePanel(scene, talk, "panelSkillUp") {
    scene.bind("clickBtnDetailSkillUp", [this] { clickBtnDetailSkillUp(); });
    scene.bind("clickBtnSkillUpNowOk", [this] { clickBtnSkillUpNowOk(); });
    bindExit("clickBtnSkUpBack", SKILLUP);
    confirmByBackKey(SKILLUP_SUCCESS);
    scene.onPop1(SKILLUP_SUCCESS, [this] { scene_.netUnitDetail(); });
}

// Null for a hero without a skill as well as for a skill at its top level, so callers need a
// single check.
const skillStr* SkillTraining::trainableSkill() const {
    const skillStr* skill = skillOf(detail_, detail_.selectDetailIdx);
    return skill && skill->lv < skill->maxLv ? skill : nullptr;
}

void SkillTraining::clickBtnDetailSkillUp() {
    const skillStr* skill = trainableSkill();
    if (!skill) return;
    scene_.playClick();
    if (!inTraining(*skill)) return netHeroSkillUp(skill->idx);
    scene_.setState(SKILLUP);
    showSkillUpNow(skill->lv);
}

void SkillTraining::netHeroSkillUp(int sIdx) {
    scene_.request("0535_unit_hero_skill_up.php", scene_.accountForm().add("sIdx", sIdx), DETAIL,
                   [this](const Reply& reply) { requestHeroSkillUp(reply); });
}

void SkillTraining::requestHeroSkillUp(const Reply& reply) {
    if (!scene_.refused(reply)) scene_.netUnitDetail();
}

void SkillTraining::showSkillUpNow(int skLv) {
    Node& row = panel_.show()["View"].destroyChildren();
    const heroSkillUpStr* cost = findRow(base_.hSkUpData, &heroSkillUpStr::lv, skLv);
    // The view has already been emptied, so a level without a price shows no item instead of the
    // one from last time.
    if (!cost || cost->iIdx == kNone) return;
    const ItemChoice tomes = choiceOf(cost->iIdx, cost->iName, cost->iImg);
    // Holding 5 at a price of 3 leaves 2; holding 2 leaves -1, which covers the cell.
    const int left = saturatingSub(tomes.held, cost->iAmount);
    Node& cell = scene_.spawn("UpItem", row, numbered("Item_", tomes.iIdx));
    showItemCell(cell, tomes);
    cell["Cnt"].setText(texts_.format(ENUM_UI::ZEROTOONE2, tomes.held, left));
    setCovered(cell, left < 0);
}

void SkillTraining::clickBtnSkillUpNowOk() {
    const skillStr* skill = trainableSkill();
    // A skill that is no longer in training has nothing to finish, so the tap is dropped even
    // though the panel is open.
    if (!skill || !inTraining(*skill)) return;
    scene_.playClick();
    netHeroSkillUpNow(skill->idx);
}

void SkillTraining::netHeroSkillUpNow(int sIdx) {
    scene_.request("0536_unit_hero_skill_up_now.php", scene_.accountForm().add("sIdx", sIdx), SKILLUP,
                   [this](const Reply& reply) { requestHeroSkillUpNow(reply); });
}

void SkillTraining::requestHeroSkillUpNow(const Reply& reply) {
    if (scene_.refused(reply)) return;
    closeAfterChange();
    scene_.showResult(SKILLUP_SUCCESS, ENUM_POPUP1::SKUPSUCCESS);
}

}  // namespace sixfold::unit
