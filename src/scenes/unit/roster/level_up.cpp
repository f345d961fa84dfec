/*
 * Spends drill manuals on the open unit in two steps, a kind and then a number. The first panel
 * stores lvUpItemIdx_ and lets the player go on only with a manual in stock; the count popup
 * previews the level and sends the request. Back and a refusal both return to the first panel with
 * the kind still chosen, while success shows a result whose confirmation reloads the unit.
 */
#include "scenes/unit/roster/level_up.h"

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/unit/growth_rules.h"

namespace sixfold::unit {

// manuals_ is built on the view of panelLevelUp_, so it must stay declared after it. The callbacks
// hold this, so the object must not move.
LevelUp::LevelUp(UnitScene& scene)
    : scene_(scene),
      detail_(scene.detail),
      panelLevelUp_(scene["panelLevelUp"]),
      manuals_(scene, panelLevelUp_.view(), "Item_", [this](int iIdx) { selectUnitLvUp(iIdx); }),
      popLvUpCnt_(scene, scene["popLvUpCnt"], [this] { showUnitLvUpCnt(); }) {
    scene.bind("clickBtnDetailLvUp", [this] { clickBtnDetailLvUp(); });
    scene.bind("clickBtnLvUpOk", [this] { clickBtnLvUpOk(); });
    scene.bindBack("clickBtnLvUpBack", LVUP, [this] { scene_.closePanel(panelLevelUp_.node()); });

    scene.bind("clickBtnLvUpCntOk", [this] { clickBtnLvUpCntOk(); });
    scene.bindBack("clickBtnLvUpCntBack", LVUP_CNT, [this] { clickBtnLvUpCntBack(); });

    scene.onPop1(LVUP_SUCCESS, [&scene] { scene.netUnitDetail(); });
    scene.onBackKey(LVUP_SUCCESS, [&scene] { scene.clickPop1(); });
}

void LevelUp::clickBtnDetailLvUp() {
    if (!detail_.soldiersSelected() || isCovered(scene_["panelDetail/PanelSoldier/Btns/BtnLvUp"])) return;
    scene_.playClick();
    lvUpItemIdx_ = kNone;
    scene_.setState(LVUP);
    showUnitLvUp();
}

void LevelUp::showUnitLvUp() {
    std::vector<ItemChoice> choices;
    // Each kind in the catalogue gets a cell, whether or not the player has any of it.
    for (const unitLvUpStr& manual : scene_.stores.base.uUpItemData) {
        choices.push_back({manual.idx, manual.name, manual.img, detail_.itemCount(manual.idx)});
    }
    manuals_.show(choices);
    panelLevelUp_.node().show();
    updateUnitLvUpDetail();
}

void LevelUp::selectUnitLvUp(int iIdx) {
    lvUpItemIdx_ = iIdx;
    updateUnitLvUpDetail();
}

void LevelUp::updateUnitLvUpDetail() {
    manuals_.select(lvUpItemIdx_);
    if (const itemStr* stack = ownedChoice()) {
        panelLevelUp_.showReady(stack->name, scene_.texts.format(ENUM_UI::EXPPLUS, stack->val));
    } else {
        // NOTLVUP1 asks for a choice, and NOTLVUP2 tells that the chosen kind is out of stock.
        panelLevelUp_.showNotReady(lvUpItemIdx_ == kNone ? ENUM_UI::NOTLVUP1 : ENUM_UI::NOTLVUP2);
    }
}

// Null when nothing is chosen, when no stack is found, and when the stack is down to 0.
const itemStr* LevelUp::ownedChoice() const {
    const itemStr* stack = lvUpItemIdx_ == kNone ? nullptr : detail_.findItem(lvUpItemIdx_);
    return stack && stack->cnt > 0 ? stack : nullptr;
}

void LevelUp::clickBtnLvUpOk() {
    if (lvUpItemIdx_ == kNone) return;
    if (!ownedChoice()) {
        scene_.showPopUpMsg(ENUM_POPUP1::UNITLVUP2);
        return;
    }
    scene_.playClick();
    scene_.setState(LVUP_CNT);
    panelLevelUp_.node().hide();
    popLvUpCnt_.open(ownedChoice()->cnt);
}

void LevelUp::showUnitLvUpCnt() {
    // Relies on clickBtnLvUpOk, which opens the popup only with a stock; without one this would
    // dereference null.
    const itemStr& stack = *ownedChoice();
    const unitStr& unit = detail_.dUnitData;
    // With 50 experience, three manuals of 100 each make 350. The saturating sums keep a large
    // stack from overflowing into a negative value.
    const int exp = saturatingAdd(unit.exp, saturatingMul(stack.val, popLvUpCnt_.count()));
    const int reached = getLvUpLv(scene_.stores.base, unit.lv, exp, detail_.unitMaxLv);
    Node& soldiers = scene_["popLvUpCnt/Sel/Sol"];
    showPicture(soldiers["Img/Cha"], kUnitPortraits, unit.sImg);
    soldiers["Lv"].setText(scene_.texts.format(ENUM_UI::ZEROTOONE2, unit.lv, reached));

    Node& item = scene_["popLvUpCnt/Sel/Item"];
    item["Name"].setTextId(stack.name);
    popLvUpCnt_.showStock(item);
}

void LevelUp::clickBtnLvUpCntOk() {
    scene_.playClick();
    netUnitLvUp();
}

void LevelUp::clickBtnLvUpCntBack() {
    scene_.playClick();
    scene_.setState(LVUP);
    backToChoice();
}

// Refreshes the box as well, because it depends on the stock. The state is not touched here; the
// Back button sets it beforehand.
void LevelUp::backToChoice() {
    popLvUpCnt_.hide();
    panelLevelUp_.node().show();
    updateUnitLvUpDetail();
}

void LevelUp::netUnitLvUp() {
    Form form = scene_.accountForm();
    form.add("uIdx", detail_.selectUnitIdx).add("iIdx", lvUpItemIdx_).add("iCnt", popLvUpCnt_.count());
    scene_.request("0540_unit_lvUp.php", form, LVUP, [this](const Reply& reply) { requestUnitLvUp(reply); });
}

void LevelUp::requestUnitLvUp(const Reply& reply) {
    // The choice comes back at once, so the player can pick another number or kind.
    if (scene_.refused(reply)) {
        backToChoice();
        return;
    }
    popLvUpCnt_.hide();
    detail_.bDetailChange = true;
    scene_.showResult(LVUP_SUCCESS, ENUM_POPUP1::UNITLVUPDONE);
}

}  // namespace sixfold::unit
