#pragma once

#include "scenes/common/count_picker.h"
#include "scenes/common/item_cell.h"
#include "scenes/unit/roster/choice_panel.h"
#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

/// Trains the open unit with drill manuals: the player chooses a kind, then a number, and sees the level
/// that they would bring.
class LevelUp {
public:
    explicit LevelUp(UnitScene& scene);

private:
    void clickBtnDetailLvUp();
    void showUnitLvUp();
    void selectUnitLvUp(int iIdx);
    void updateUnitLvUpDetail();
    const itemStr* ownedChoice() const;
    void clickBtnLvUpOk();

    void showUnitLvUpCnt();
    void clickBtnLvUpCntOk();
    void clickBtnLvUpCntBack();
    void backToChoice();

    void netUnitLvUp();
    void requestUnitLvUp(const Reply& reply);

    UnitScene& scene_;
    UnitDetail& detail_;
    ChoicePanel panelLevelUp_;
    ItemRow manuals_;
    CountPicker popLvUpCnt_;
    int lvUpItemIdx_ = kNone;
};

}  // namespace sixfold::unit
