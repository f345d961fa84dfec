#pragma once

#include "scenes/unit/roster/unit_list.h"
#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

/// A cell of any of the roster's lists is named by this and its unit's `idx`.
constexpr const char* kUnitCell = "Unit_";

/// Draws the roster: the starters on the left, and on the right all units, a page at a time.
class RosterView {
public:
    RosterView(UnitScene& scene, const UnitList& list);

    void showUnitMain();

private:
    void showLeftStarterItem(Node& left) const;
    void showLeftReserveItem(Node& left) const;
    void showLeftItems(Node& view, const std::vector<unitStr>& units, int pos, int rows) const;
    void showRightItem(Node& right) const;
    void makeRightItem(Node& cell, const unitStr& unit) const;
    Node& addCell(std::string_view item, Node& view, const unitStr& unit) const;
    void clickBtnBeforePage() { turnPage(nowPage_ - 1); }
    void clickBtnNextPage() { turnPage(nowPage_ + 1); }
    void turnPage(int page);

    UnitScene& scene_;
    const UnitList& list_;
    Node& panelMain_;
    int nowPage_ = 0;
};

}  // namespace sixfold::unit
