/*
 * Opens the help page over the roster or the detail and returns to whichever of the two was open.
 */
#include "scenes/unit/roster/guide.h"

#include "scenes/common/tutorial_panel.h"

namespace sixfold::unit {

Guide::Guide(UnitScene& scene) : scene_(scene), panelGuide_(scene["panelGuide"]) {
    scene.bind("clickBtnGuide", [this] { clickBtnGuide(); });
    scene.bindBack("clickBtnGuideBack", GUIDE, [this] { clickBtnGuideBack(); });
}

void Guide::clickBtnGuide() {
    // Other states are turned away, since Back relies on beforeState being one of these two.
    if (scene_.nowState != MAIN && scene_.nowState != DETAIL) return;
    scene_.playClick();
    scene_.setState(GUIDE);
    showGuide();
}

void Guide::showGuide() const {
    // Both end ids count, hence the + 1: 0 to 15 makes 16 texts.
    showGuidePage(scene_, panelGuide_, ENUM_UI::UNITGUIDE0, ENUM_UI::UNITGUIDE15 - ENUM_UI::UNITGUIDE0 + 1);
}

void Guide::clickBtnGuideBack() {
    scene_.playClick();
    panelGuide_.hide();
    scene_.setState(scene_.beforeState);
}

}  // namespace sixfold::unit
