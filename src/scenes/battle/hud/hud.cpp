/*
 * Links the phases of the battle to the parts of the HUD. When the start banner has run out, the
 * fight begins. When the end banner has, the kind of battle decides: the tutorial leaves at once,
 * a test shows its result directly, and a stage first reports to the server and builds its result
 * from the reply.
 */
#include "scenes/battle/hud/hud.h"

#include "scenes/battle/hud/battle_exits.h"

namespace sixfold::battle {

void Hud::showArrangement() {
    scene_["panelMain"].show();
    board_.setUIMainUnitHero();
}

void Hud::showManualArrangement() {
    buttons_.setUIArr2();
    if (!scene_.field.tutorial()) pointers_.setUnitPosView();
}

void Hud::showStart() {
    banners_.raiseStart();
    buttons_.setFightButtons();
}

void Hud::setEndBattle(SIDE winner) {
    const bool won = winner == SIDE::MY;
    banners_.setEndBattle(won);
    buttons_.hide();
    scene_.game.music.playBgm(won ? BGM_LIST::WIN : BGM_LIST::LOSE);
}

void Hud::updateStart() {
    if (!banners_.advance()) return;
    banners_.lower();
    scene_.setFight();
}

void Hud::updateEnd() {
    if (banners_.advance()) setResultBattle();
}

void Hud::updateView() {
    numbers_.removeOld();
    pointers_.updateUnitPosView();
}

void Hud::setResultBattle() {
    switch (scene_.field.kind) {
        case BattleKind::Tutorial: return leaveTutorial(scene_);
        case BattleKind::Stage: return netBattleEnd();
        case BattleKind::Test: enterResult(); return result_.showResultTest();
    }
}

void Hud::netBattleEnd() {
    scene_.request("0920_play_end.php", battleEndForm(scene_.game, scene_.field),
                   [this](const Reply& reply) { requestBattleEnd(reply); });
}

void Hud::requestBattleEnd(const Reply& reply) {
    if (reply.code() != 0) return scene_.showError(reply.code());
    // Reading comes before enterResult, so a reply that cannot be read leaves the state and the
    // banner as they were. The result screen also needs the stores to be up to date by then.
    const BattleReport report = readBattleEnd(reply, scene_.stores);
    enterResult();
    result_.showResult(report);
}

void Hud::enterResult() {
    banners_.lower();
    scene_.setState(SCENE_STATE::RESULT);
}

}  // namespace sixfold::battle
