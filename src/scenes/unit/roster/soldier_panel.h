#pragma once

#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

/// The soldier side of the unit detail: the summary card, which always shows, and the panel where the six
/// stand in a formation. Browsing the formations only previews them.
class SoldierPanel {
public:
    explicit SoldierPanel(UnitScene& scene);

    /// Puts the formation in use on show.
    void resetFormation() { nowForm_ = unit_.sNowForm; }
    void showUnitSoldier() const;
    void showSoldierDetail() const;

private:
    void showStats() const;
    int expPercent() const;
    bool canChangeClass() const;
    void showUnitView(Node& solView) const;
    void showUnitFormation(Node& forma) const;

    void clickBtnDetailSoldier();
    void clickBtnDetailFomationBefore() { browse(nowForm_ - 1); }
    void clickBtnDetailFomationNext() { browse(nowForm_ + 1); }
    void browse(int form);
    void clickBtnDetailFomationChange();
    void netSolForm();
    void requestSolForm(const Reply& reply);

    UnitScene& scene_;
    UnitDetail& detail_;
    unitStr& unit_;
    Node& summary_;
    Node& panel_;
    int nowForm_ = 0;
};

}  // namespace sixfold::unit
