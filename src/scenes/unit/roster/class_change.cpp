/*
 * Lists the classes open to the current unit's class, shows what the chosen one brings, and asks
 * the server for the change. Opening the panel filters the change table into changes_ and builds a
 * cell for each row; a tap on a cell stores nClassIdx_ and refreshes the marks and the box. OK
 * hides the panel before the request goes out. Success leads to a result message whose
 * confirmation reloads the unit, while a refusal ends in a message that brings the panel back.
 */
#include "scenes/unit/roster/class_change.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/unit/roster/unit_pictures.h"

namespace sixfold::unit {
namespace {

constexpr const char* kClassCell = "Class_";
/// Up to this many classes fit the frame as it is built; more widen it to the width of their cells.
constexpr int kClassesInFrame = 3;
constexpr float kFrameSides = 40, kFrameHeight = 820, kTitleBarHeight = 60, kUpHeight = 160;

}  // namespace

// The built sizes are taken here, before setSolChangeBase can alter them. builtFrame_ reads
// panelClassChange_, so it must stay declared after it.
ClassChange::ClassChange(UnitScene& scene)
    : scene_(scene),
      detail_(scene.detail),
      panelClassChange_(scene["panelClassChange"]),
      builtFrame_{.back = panelClassChange_.node()["Back"].size(),
                  .titlebar = panelClassChange_.node()["Back/titlebar"].size(),
                  .up = panelClassChange_.node()["Up"].size()} {
    scene.bind("clickBtnDetailClassChange", [this] { clickBtnDetailClassChange(); });
    scene.bind("clickBtnClassChangeOk", [this] { clickBtnClassChangeOk(); });
    scene.bindBack("clickBtnClassChangeBack", CLASSCHANGE,
                   [this] { scene_.closePanel(panelClassChange_.node()); });

    scene.onPop1(CLASSCHANGE_SUCCESS, [&scene] {
        scene.markTutorialGoal();
        scene.netUnitDetail();
    });
    scene.onBackKey(CLASSCHANGE_SUCCESS, [&scene] { scene.clickPop1(); });
    // A refused change is told over the detail; the panel comes back once the message is read.
    scene.onPop1(POPUP_MSG, [this, &scene] {
        // This handler serves messages raised from other states too, so the panel is shown again
        // only if the message interrupted the class change.
        if (scene.beforeState == CLASSCHANGE) panelClassChange_.node().show();
        scene.setState(scene.beforeState);
    });
}

void ClassChange::clickBtnDetailClassChange() {
    // The cover on the button is checked by hand, so a tap on a covered button does nothing.
    if (!detail_.soldiersSelected() || isCovered(scene_["panelDetail/PanelSoldier/Btns/BtnClass"])) return;
    scene_.playClick();
    nClassIdx_ = kNone;
    scene_.setState(CLASSCHANGE);
    showSolChange();
}

void ClassChange::showSolChange() {
    changes_ = scene_.stores.base.sChangeData;
    // changes_ is a copy, so erasing the rows that start from other classes leaves the shared
    // table whole.
    std::erase_if(changes_, [&](const solChangeStr& row) { return row.cIdx != detail_.dUnitData.sClass; });
    setSolChangeBase(static_cast<int>(changes_.size()));

    // The cells of the last visit must go first, or the new ones would pile up beside them.
    Node& view = panelClassChange_.view().destroyChildren();
    for (const solChangeStr& change : changes_) {
        Node& cell = scene_.spawn("ClassItem", view, numbered(kClassCell, change.uClass));
        cell.onClick([this, uClass = change.uClass](Node&) { selectSolClassChange(uClass); });
        showClass(cell, change);
    }
    centreRow(view, scene_.prototype("ClassItem").size().x);
    panelClassChange_.node().show();
    updateSolChangeDetail();
}

// With cells 200 wide, four classes give a row of 800 and a back of 840 by 820. Three or fewer
// restore the built sizes, which matters after a wider visit; the view follows the row's width in
// both cases.
void ClassChange::setSolChangeBase(int itemCnt) {
    const Vec2 cell = scene_.prototype("ClassItem").size();
    const float width = cell.x * static_cast<float>(itemCnt);
    const bool wide = itemCnt > kClassesInFrame;
    Node& panel = panelClassChange_.node();
    panel["Back"].setSize(wide ? Vec2{width + kFrameSides, kFrameHeight} : builtFrame_.back);
    panel["Back/titlebar"].setSize(wide ? Vec2{width, kTitleBarHeight} : builtFrame_.titlebar);
    panel["Up"].setSize(wide ? Vec2{width, kUpHeight} : builtFrame_.up);
    panel["View"].setSize({width, cell.y});
}

void ClassChange::showClass(Node& cell, const solChangeStr& change) const {
    // At unit level 20, a class that needs 30 shows its level text and a cover, and one that needs
    // 20 shows its price.
    const bool reached = detail_.dUnitData.lv >= change.lv;
    cell["Text"].setTextId(change.uName);
    showSoldier(cell["SolItem"], change.uImg, 0);
    cell["Lv"].show(!reached).setText(scene_.texts.format(ENUM_UI::UPLEVEL, change.lv));
    cell["Img"].show(reached);
    cell["Price"].show(reached).setNumber(change.gold);
    setCovered(cell, !reached);
}

void ClassChange::selectSolClassChange(int uClass) {
    nClassIdx_ = uClass;
    updateSolChangeDetail();
}

// Cells are matched by the name that showSolChange gave them, so both places must build it from
// kClassCell and uClass. Right after opening, nClassIdx_ is kNone and the box asks for a choice
// with CC3; CC4 stands for a level not yet reached.
void ClassChange::updateSolChangeDetail() {
    const std::string chosen = numbered(kClassCell, nClassIdx_);
    for (const auto& cell : panelClassChange_.view().children())
        (*cell)["Select"].show(cell->name() == chosen);

    const solChangeStr* change = findRow(changes_, &solChangeStr::uClass, nClassIdx_);
    if (!change) {
        panelClassChange_.showNotReady(ENUM_UI::CC3);
    } else if (change->lv > detail_.dUnitData.lv) {
        panelClassChange_.showNotReady(ENUM_UI::CC4);
    } else {
        panelClassChange_.showReady(change->uName, scene_.texts.getText(change->uEx));
    }
}

void ClassChange::clickBtnClassChangeOk() {
    if (nClassIdx_ == kNone) return;
    scene_.playClick();
    panelClassChange_.node().hide();
    netSolClassChange();
}

void ClassChange::netSolClassChange() {
    scene_.request("0541_unit_soldier_cc.php",
                   scene_.accountForm().add("uIdx", detail_.selectUnitIdx).add("nClass", nClassIdx_),
                   CLASSCHANGE, [this](const Reply& reply) { requestSolClassChange(reply); });
}

void ClassChange::requestSolClassChange(const Reply& reply) {
    if (scene_.refused(reply)) return;
    // Set as soon as the server agrees, so that leaving the detail reloads the roster.
    detail_.bDetailChange = true;
    scene_.showResult(CLASSCHANGE_SUCCESS, ENUM_POPUP1::SOLCCDONE);
}

}  // namespace sixfold::unit
