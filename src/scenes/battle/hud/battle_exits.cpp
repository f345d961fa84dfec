/*
 * Leaves the battle for the stage map or the lobby, in some cases through the talk scene. A way
 * through a story first puts the scenario and the scene that follows it into the stores, then
 * moves.
 */
#include "scenes/battle/hud/battle_exits.h"

namespace sixfold::battle {
namespace {

constexpr int kStoryAfterTutorial = 3;

void leaveForStory(battle& scene, int scenario, const char* nextScene) {
    scene.stores.scenario = scenario;
    scene.stores.bReview = false;
    scene.stores.nextScene = nextScene;
    scene.sceneMove("020_talk");
    // The story follows on from the field without a loading screen between them.
    scene.panelSceneLoading.hide();
}

}  // namespace

void leaveForStageMap(battle& scene) {
    const stage& fought = scene.field.gStage;
    const bool everWon = scene.field.win == SIDE::MY || fought.win > 0;
    // A stage with closing story 12 plays it while the player's scenario is 12 or less, and skips
    // it from 13 on.
    if (everWon && fought.end != kNone && fought.end >= scene.stores.scenario) {
        leaveForStory(scene, fought.end, "100_play");
    } else {
        scene.sceneMove("100_play");
    }
}

void leaveTutorial(battle& scene) {
    scene.stores.bTutorial = false;
    scene.stores.bTest = true;
    scene.game.music.playBgm(BGM_LIST::TALK1NORMAL);
    leaveForStory(scene, kStoryAfterTutorial, "040_main");
}

}  // namespace sixfold::battle
