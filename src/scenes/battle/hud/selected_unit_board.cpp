/*
 * Fills the board of the selected unit and turns its buttons into orders. The display is read
 * afresh from the field at each update and no copy of the unit is kept. A button handler fetches
 * the selected unit, hands the order to the simulation and then deselects, which makes the scene
 * update this board again. Formations can be ordered during arrangement and fight, a halt or a
 * change of pace only during the fight.
 */
#include "scenes/battle/hud/selected_unit_board.h"

#include "core/scene/widgets.h"
#include "scenes/battle/hud/hero_pictures.h"
#include "scenes/battle/sim/orders.h"
#include "scenes/common/pictures.h"

namespace sixfold::battle {
namespace {

constexpr int kWedge = 1;

int stateTextOf(const Battlefield& field, const Unit& unit) {
    // Fighting is asked first because it overrides bState: a unit that is in WAIT but engaged
    // reads UNITSTATE4, not UNITSTATE5.
    if (checkThisUnitInField(unit) && checkNowFightingUnitUI(field, unit)) return ENUM_UI::UNITSTATE4;
    switch (unit.bState) {
        case UNIT_STATE::READY: return ENUM_UI::UNITSTATE1;
        case UNIT_STATE::RESERVE: return ENUM_UI::UNITSTATE2;
        case UNIT_STATE::ONFIELD: return ENUM_UI::UNITSTATE3;
        case UNIT_STATE::WAIT: return ENUM_UI::UNITSTATE5;
        case UNIT_STATE::RUN: return ENUM_UI::UNITSTATE7;
        case UNIT_STATE::RETIRE: return ENUM_UI::UNITSTATE8;
        default: return ENUM_UI::UNITSTATE6;
    }
}

}  // namespace

SelectedUnitBoard::SelectedUnitBoard(battle& scene)
    : scene_(scene), board_(scene["panelMain/SelUnit"]), startButton_(scene["panelMain/Btns/BtnStart"]) {
    // Formation 0 has no button, so the count starts at 1. The number is captured by value, which
    // gives each handler its own.
    for (int formation = 1; formation < uForm; ++formation)
        scene.bind(numbered("clickBtnForm", formation), [this, formation] { clickBtnForm(formation); });
    scene.bind("clickBtnUnitStop", [this] { clickBtnUnitStop(); });
    scene.bind("clickBtnUnitMoveChange", [this] { clickBtnUnitMoveChange(); });
    scene.bind("clickBtnCancel", [this] { clickBtnCancel(); });
}

void SelectedUnitBoard::updateUnitBoardUI() {
    const Unit* unit = scene_.selectedUnit();
    board_.show(unit != nullptr);
    // With nothing selected outside the arrangement the start button is left alone, so a
    // deselection during the fight does not bring it back.
    if (unit || scene_.nowState == SCENE_STATE::ARRANGEMENT) startButton_.show(!unit);
    if (!unit) return;

    const Battlefield& field = scene_.field;
    const std::int64_t left = checkUnitSoldierHp(field, *unit);
    const std::int64_t full = unitMaxHp(field, *unit);
    const hero* leader = field.heroOf(*unit);
    // Doubling the left side avoids a rounded half: with 101 full, 50 left sets the flag (100 <=
    // 101) and 51 does not (102).
    showPot(board_["Pot"], kHeroPortraits, leader ? pictureOf(*leader, left * 2 <= full) : kNoImage);
    board_["TC"].setText(
        scene_.texts.format(ENUM_UI::TIERTEXT, unit->cTier, scene_.texts.getText(unit->tName)));
    board_["Hp"].setText(formatText("{0} / {1}", left, full));
    board_["State"].setTextId(stateTextOf(field, *unit));
    updateUnitBoardFormUI(*unit);
}

void SelectedUnitBoard::updateUnitBoardFormUI(const Unit& unit) {
    const bool atRest = unit.bState == UNIT_STATE::ONFIELD || unit.bState == UNIT_STATE::WAIT;
    for (int formation = 1; formation < uForm; ++formation) {
        Node& button = board_[numbered("BtnForm", formation)].show(atRest);
        setCovered(button["Img"], !scene_.field.tables.allowsFormation(unit.tIdx, formation));
        button["Img/Now"].show(unit.bNowForm == formation);
    }
    board_["BtnStop"].show(unit.advancing());
    // It names the pace that a tap changes to.
    board_["BtnMove"].show(unit.advancing())["Text"].setText(unit.bState == UNIT_STATE::RUN ? "▶" : "▶▶");
}

void SelectedUnitBoard::clickBtnForm(int formation) {
    Unit* unit = scene_.takesOrders() ? scene_.selectedUnit() : nullptr;
    // A refused formation leaves the unit selected, so the player can choose another.
    if (!unit || !orderFormation(scene_.field, *unit, formation)) return;
    scene_.playClick();
    scene_.deselect();
    if (formation == kWedge) scene_.field.passTutorialStep(tutorial_step::kChangeFormation);
}

void SelectedUnitBoard::clickBtnUnitStop() {
    Unit* unit = selectedInFight();
    if (!unit || !orderStop(*unit)) return;
    scene_.playClick();
    scene_.deselect();
}

void SelectedUnitBoard::clickBtnUnitMoveChange() {
    Unit* unit = selectedInFight();
    if (!unit) return;
    // Unlike the other two orders, this one ends the selection even when it is refused; only the
    // click sound depends on success.
    if (orderPaceChange(scene_.field, *unit)) scene_.playClick();
    scene_.deselect();
}

void SelectedUnitBoard::clickBtnCancel() {
    // Cancelling goes through the input as an index that names no unit, which Arrangement::tapUnit
    // answers by deselecting.
    scene_.input.selUnit(FieldInput::kNobody);
}

}  // namespace sixfold::battle
