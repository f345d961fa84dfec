#pragma once

namespace sixfold::play {

/// What is open on the stage map. MAIN is the map of the chapters; STAGE lists one chapter or one dungeon.
enum SCENE_STATE {
    MAIN,
    STAGE,
    DUNGEON,
    FREEPASS_BUY,
    TUTORIAL,
    GUIDE,
    SCENELOADING,
    NETLOADING,
    POPUP_ERROR,
    POPUP_MSG,
};

}  // namespace sixfold::play
