#pragma once

#include <functional>

#include "engine/node.h"

namespace sixfold {

class sceneScp;

/// The guide character with one line of a tutorial. A tap anywhere calls `onTap`, without a sound; the owner
/// keeps the steps and the state. Its layout piece is <tutorial-panel name="panelTutorial"/> of
/// common/speech; `on-skip="clickBtnTutorialSkip"` gives it the button "BtnSkip", and `filled="false"` leaves
/// the screen beneath undimmed.
class TutorialPanel {
public:
    TutorialPanel(const sceneScp& scene, Node& panel, std::function<void()> onTap);

    /// Shows a text with the player's name filled in.
    void showText(int textId);
    /// Shows a step of one of the menu tutorials.
    void showTutorial(int tutorial, int step);
    void hide() { panel_.hide(); }
    bool shown() const { return panel_.shown(); }

private:
    const sceneScp& scene_;
    Node& panel_;
};

/// Opens a page of `count` (at most 16) help texts from `firstTextId` on, as the labels "Text0", "Text1"...
/// Its layout piece is <guide-page name="panelGuide" on-exit="clickBtnGuideBack"/> of common/speech; the
/// handler hides it.
void showGuidePage(const sceneScp& scene, Node& page, int firstTextId, int count);

}  // namespace sixfold
