/*
 * Leads the arrangement through a chain of steps, one for each call of checkArrangementUpdate:
 * show the tiles, place the armies, lift the loading panel and start the camera. The chain then
 * rests until glideEnded moves it on, and afterwards each call handles the player's taps. A tap
 * selects a unit, moves the selected one to a free tile or swaps it with another.
 */
#include "scenes/battle/scene/arrangement.h"

#include "core/log.h"
#include "scenes/battle/hud/hud.h"
#include "scenes/battle/scene/battle.h"
#include "scenes/battle/sim/placement.h"

namespace sixfold::battle {
namespace {

constexpr int kOpeningTile = 7;
constexpr int kTutorialOpeningTile = 5;

}  // namespace

void Arrangement::checkArrangementUpdate() {
    Battlefield& field = scene_.field;
    switch (arrAct_) {
        case Step::INIT:
            scene_.view.showTiles(true);
            arrAct_ = Step::READY;
            return;
        case Step::READY:
            setAutoArrangementUnit(field);
            scene_.hud().showArrangement();
            arrAct_ = Step::END;
            return;
        case Step::END:
            // The panel has covered the scene until now, so the player sees the armies only once
            // they are placed.
            scene_.panelGameLoading.hide();
            scene_.setCameraWork(tilePosition(field.tutorial() ? kTutorialOpeningTile : kOpeningTile));
            scene_.game.music.playBgm(BGM_LIST::BATTLE_NORMAL_INTRO);
            arrAct_ = Step::PRODUCTION;
            return;
        // Nothing to do here: battle::endCameraWork calls glideEnded, which leaves this step.
        case Step::PRODUCTION: return;
        case Step::USER_READY:
            scene_.hud().showManualArrangement();
            // In the tutorial the welcome page takes the place of the usual notice.
            if (!field.passTutorialStep(tutorial_step::kWelcome))
                scene_.notice.setNotice(NOTICE::ARR_DEFAULT);
            arrAct_ = Step::USER_MANUAL;
            return;
        case Step::USER_MANUAL: return arrInputProcessing();
    }
}

void Arrangement::glideEnded() {
    // Selecting from the board glides the camera too, and the end of such a glide must not start
    // the player's turn over again.
    if (arrAct_ == Step::PRODUCTION) arrAct_ = Step::USER_READY;
}

void Arrangement::arrInputProcessing() {
    FieldInput& input = scene_.input;
    // All three taps are read before any is acted on, as acting on one can change the selection
    // the next one meets.
    const auto tile = input.checkTile.take();
    const auto onField = input.checkUnit.take();
    const auto onBoard = input.checkUIUnit.take();
    if (tile) tapTile(*tile);
    if (onField) tapUnit(*onField, false);
    if (onBoard) tapUnit(*onBoard, true);
    input.passOnSoldierTap();
}

void Arrangement::tapTile(std::int64_t tile) {
    Unit* selected = scene_.selectedUnit();
    if (!selected) return scene_.notice.setNotice(NOTICE::ARR_SELECTUNIT);
    // The tile is checked at its full width, so only one of our own tiles is ever narrowed to int.
    if (!isOwnTile(tile)) return logDebug("남의 타일입니다.");
    if (tileTaken(scene_.field, static_cast<int>(tile))) return logDebug("이미 위에 다른 유닛이 있습니다.");
    scene_.playClick();
    moveToTile(scene_.field, *selected, static_cast<int>(tile));
    scene_.deselect();
    scene_.notice.delNotice();
}

void Arrangement::tapUnit(std::int64_t idx, bool onBoard) {
    if (idx == FieldInput::kNobody) return scene_.deselect();
    Unit* unit = scene_.field.findUnit(idx);
    if (!unit || !unit->own()) return logDebug("남의 유닛입니다.");
    if (!unit->spawned) return;

    Unit* selected = scene_.selectedUnit();
    // With unit 0 selected, a tap on unit 2 in the board selects 2 instead, while the same tap on
    // the field swaps the two.
    if (!selected || (onBoard && selected != unit)) return select(*unit, onBoard);
    scene_.game.effects.playEffect(selected == unit ? EFFECT_LIST::BTN : EFFECT_LIST::UNIT_CLICK);
    // A swap that fails keeps the selection.
    if (selected == unit || swapTiles(scene_.field, *selected, *unit)) scene_.deselect();
    scene_.notice.delNotice();
}

void Arrangement::select(Unit& unit, bool onBoard) {
    scene_.game.effects.playEffect(EFFECT_LIST::UNIT_CLICK);
    scene_.selectFieldUnit(unit);
    if (onBoard) scene_.setCameraWork(unit.at);
    // Only unit 0 can pass this step; the order of the two tests keeps other units from trying.
    const bool taught = unit.idx == 0 && scene_.field.passTutorialStep(tutorial_step::kSelectToArrange);
    if (!taught) scene_.notice.setNotice(NOTICE::ARR_ADVISE);
}

}  // namespace sixfold::battle
