/*
 * Counts frame time until more than one second has passed, then starts loading 030_battle;
 * SCENELOADING stops further counting.
 */
#include "scenes/play/retake.h"

namespace sixfold::play {
namespace {

constexpr float kWaitSeconds = 1;

}  // namespace

void retake::runFrame() {
    if (nowState != READY) return;
    count_ += deltaTime();
    if (count_ <= kWaitSeconds) return;
    setState(SCENELOADING);
    startRoutine(sceneLoader("030_battle", root()["panelSceneLoading"]));
}

}  // namespace sixfold::play
