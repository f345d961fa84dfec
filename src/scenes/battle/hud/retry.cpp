/*
 * Answers the retake button in one of two ways: with a stage result on screen it asks the server
 * for a new start and replays what the reply hands over, otherwise it reloads the scene with the
 * armies it has.
 */
#include "scenes/battle/hud/retry.h"

#include "core/numbers.h"
#include "scenes/common/play_start.h"

namespace sixfold::battle {

bool tutorialForbidsRetry(Game& game) {
    return game.stores.playKind == PLAY_KIND::STAGE && game.stores.checkTutoData(game.settings);
}

Retry::Retry(battle& scene) : scene_(scene) {
    scene.bind("clickBtnRetake", [this] { clickBtnRetake(); });
}

void Retry::clickBtnRetake() {
    const bool reported = scene_.field.kind == BattleKind::Stage && scene_.nowState == SCENE_STATE::RESULT;
    if (reported && tutorialForbidsRetry(scene_.game)) return;
    scene_.playClick();
    reported ? netPlayReStart() : reload();
}

void Retry::netPlayReStart() {
    // The soldiers sit out the wait; the frame of the result brings them back after a refusal.
    scene_["panelResult/UnitView"].hide();
    scene_.request(kPlayStartEndpoint, playStartForm(scene_.game),
                   [this](const Reply& reply) { requestPlayReStart(reply); });
}

void Retry::requestPlayReStart(const Reply& reply) {
    // A refusal ends here, before handOver changes or the result panel closes, so the player stays
    // on the result.
    if (scene_.refused(reply)) return;
    stage again = scene_.stores.handOver.sStage;
    // Every accepted retake adds a try, but a win is added only if the battle just fought was won.
    again.tryCnt = saturatingAdd(again.tryCnt, 1);
    if (scene_.field.win == SIDE::MY) again.win = saturatingAdd(again.win, 1);
    scene_.stores.handOver = readPlayStart(reply, again);
    reload();
}

void Retry::reload() {
    scene_["panelResult"].hide();
    scene_.sceneMove("031_retake");
}

}  // namespace sixfold::battle
