#pragma once

#include "core/scene/scene_scp.h"

namespace sixfold::title {

/// The first scene. Behind the logo it gives a fresh installation its settings and starts the outside
/// services, then moves on to the title.
class logo : public LeavingScene {
public:
    using LeavingScene::LeavingScene;

private:
    void onCreate() override;
    void runFrame() override;
    void checkLanguage();
    void fillInSettings();

    float logoTimer_ = 0;
    bool bExitLogo_ = false;
};

}  // namespace sixfold::title
