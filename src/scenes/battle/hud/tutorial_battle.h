#pragma once

#include "scenes/battle/hud/battle_buttons.h"
#include "scenes/common/tutorial_panel.h"

namespace sixfold::battle {

/// The script of a new player's first battle. Each step has a page in the talk box. A page either follows the
/// one before it at once, or waits until the player has done what a marker points at; whoever sees that
/// happen calls Battlefield::passTutorialStep.
class TutorialBattle {
public:
    TutorialBattle(battle& scene, BattleButtons& buttons);

    /// Opens the page that has become due, and moves the markers.
    void updateTutorial();

private:
    void showTutorial();
    void clickBtnTutorialClose();
    void nextTutoText();
    void tutoAction();
    void tutoEnd();
    void holdStill(bool riders, bool enemy);
    void glideTo(std::size_t unitSlot);

    void setTutoGuide();
    void markUnit(std::size_t unitSlot, bool marked);

    battle& scene_;
    Battlefield& field_;
    BattleButtons& buttons_;
    TutorialPanel talk_;
};

}  // namespace sixfold::battle
