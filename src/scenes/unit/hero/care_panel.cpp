/*
 * Supplies the steps that the panels of hero care share, and lookups in the unit's detail. A panel
 * calls closeAfterChange when the server accepts a change; one that shows a result pop-up calls
 * leaveResult on its confirmation, and that is where the reload is requested.
 */
#include "scenes/unit/hero/care_panel.h"

#include "core/numbers.h"
#include "scenes/common/pictures.h"

namespace sixfold::unit {

CarePanel::CarePanel(UnitScene& scene, HeroTalk& talk, std::string_view panelPath)
    : scene_(scene),
      detail_(scene.detail),
      base_(scene.stores.base),
      texts_(scene.texts),
      talk_(talk),
      panel_(scene[panelPath]) {}

Form CarePanel::heroForm() const {
    return scene_.accountForm().add("hIdx", detail_.selectDetailIdx);
}

void CarePanel::bindExit(const std::string& button, int state) {
    scene_.bindBack(button, state, [this] { scene_.closePanel(panel_); });
}

void CarePanel::confirmByBackKey(int state) {
    scene_.onBackKey(state, [this] { scene_.clickPop1(); });
}

void CarePanel::closeAfterChange() {
    panel_.hide();
    detail_.bDetailChange = true;
}

void CarePanel::leaveResult(int line) {
    talk_.remark(line);
    scene_.markTutorialGoal();
    scene_.netUnitDetail();
}

ItemChoice CarePanel::choiceOf(int iIdx, int name, std::string img) const {
    return {iIdx, name, std::move(img), detail_.itemCount(iIdx)};
}

void showBeforeAndAfter(Node& pair, const heroStr& hero, const std::string& badge, int before, int after) {
    // A change from 3 to 4 puts 3 under "Img1" and 4 under "Img2", with the same portrait on both.
    for (const auto& [side, number] : {std::pair{"Img1", before}, {"Img2", after}}) {
        showPicture(pair[side]["Cha"], kHeroPortraits, hero.img1);
        pair[side][badge]["Text"].setNumber(number);
    }
}

const skillStr* skillOf(const UnitDetail& detail, int heroIdx) {
    // Without this test, a row whose hIdx is kNone would pass for the skill of no hero.
    return heroIdx == kNone ? nullptr : findRow(detail.skData, &skillStr::hIdx, heroIdx);
}

const skinStr* findSkin(const UnitDetail& detail, int hIdx, int num) {
    for (const skinStr& skin : detail.skinData) {
        // The result points into skinData, so it holds only while that list is unchanged.
        if (skin.hIdx == hIdx && skin.num == num) return &skin;
    }
    return nullptr;
}

}  // namespace sixfold::unit
