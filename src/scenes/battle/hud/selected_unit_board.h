#pragma once

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// Tells about the selected unit and takes its orders: a formation while it stands, a halt or a change of
/// pace while it moves. It stands where the start button does, so the two take turns.
class SelectedUnitBoard {
public:
    explicit SelectedUnitBoard(battle& scene);

    void updateUnitBoardUI();

private:
    Unit* selectedInFight() const {
        return scene_.nowState == SCENE_STATE::FIGHT ? scene_.selectedUnit() : nullptr;
    }
    void updateUnitBoardFormUI(const Unit& unit);

    void clickBtnForm(int formation);
    void clickBtnUnitStop();
    void clickBtnUnitMoveChange();
    void clickBtnCancel();

    battle& scene_;
    Node& board_;
    Node& startButton_;
};

}  // namespace sixfold::battle
