#pragma once

#include "scenes/unit/roster/choice_panel.h"
#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

/// Offers the classes that the open unit's soldiers can change into. Any of them may be asked for: the level
/// and the price are the server's to check.
class ClassChange {
public:
    explicit ClassChange(UnitScene& scene);

private:
    void clickBtnDetailClassChange();
    void showSolChange();
    void setSolChangeBase(int itemCnt);
    void showClass(Node& cell, const solChangeStr& change) const;
    void selectSolClassChange(int uClass);
    void updateSolChangeDetail();
    void clickBtnClassChangeOk();
    void netSolClassChange();
    void requestSolClassChange(const Reply& reply);

    UnitScene& scene_;
    UnitDetail& detail_;
    ChoicePanel panelClassChange_;
    /// The frame as the layout builds it, for three classes or fewer.
    struct Frame {
        Vec2 back, titlebar, up;
    };
    Frame builtFrame_;
    std::vector<solChangeStr> changes_;
    int nClassIdx_ = kNone;
};

}  // namespace sixfold::unit
