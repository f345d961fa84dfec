#pragma once

#include <functional>

#include "core/scene/scene_scp.h"
#include "scenes/common/tutorial_panel.h"

namespace sixfold::play {

/// The tutorials that begin on the map. Four go on in the unit scene; the fifth leads to the dungeons.
class MapTutorial {
public:
    /// `restart` opens the map afresh.
    MapTutorial(sceneScp& scene, std::function<void()> restart);

    /// Begins the tutorial in `nowTutoIdx`.
    void setTutorial();

private:
    void clickBtnTutorial();
    void updateTutorial();
    void leadToDungeons();

    sceneScp& scene_;
    Stores& stores_;
    std::function<void()> restart_;
    TutorialPanel panel_;
    /// A tap has asked for the next line. However many come in one frame, they turn one line.
    bool tutoCorrect_ = false;
};

}  // namespace sixfold::play
