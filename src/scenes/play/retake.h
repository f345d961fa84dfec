#pragma once

#include "core/scene/scene_scp.h"

namespace sixfold::play {

/// The breath between a battle and its retry. It is not recorded as a scene, so the new battle finds that it
/// follows a battle.
class retake : public LeavingScene {
public:
    enum SCENE_STATE { READY, SCENELOADING };

    using LeavingScene::LeavingScene;

private:
    void runFrame() override;

    float count_ = 0;
};

}  // namespace sixfold::play
