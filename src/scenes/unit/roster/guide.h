#pragma once

#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

/// The page of help texts, which opens over the roster and over the detail.
class Guide {
public:
    explicit Guide(UnitScene& scene);

private:
    void clickBtnGuide();
    void showGuide() const;
    void clickBtnGuideBack();

    UnitScene& scene_;
    Node& panelGuide_;
};

}  // namespace sixfold::unit
