/*
 * Redraws the roster from `UnitList`, starting at `showUnitMain`, which a page turn calls too.
 * Cells are destroyed and spawned anew at each draw, so nothing may be kept in them; the page
 * number is what the view itself remembers. `addCell` fills what both sides share, and the side
 * then adds or takes back its own parts. A cell's name carries the unit's `idx`, by which the
 * input finds the unit again.
 */
#include "scenes/unit/roster/roster_view.h"

#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/unit/growth_rules.h"
#include "scenes/unit/roster/unit_pictures.h"

namespace sixfold::unit {
namespace {

constexpr int kColumns = 2;
// Three rows of two make six places. A seventh starter would get row -1 from `placeInGrid` and
// land outside the view.
constexpr int kStarterRows = 3;
constexpr int kReserveRows = 1;

// Slot 0 is the main hero's, so `sHeroCnt` 1 leaves slots 0 and 1 open and 2 and 3 locked. A hero
// in a slot is drawn whatever the count says.
void showHeroSlots(Node& cell, const unitStr& unit) {
    for (int j = 0; j < kHeroSlots; ++j) {
        Node& slot = heroSlotIn(cell, j);
        if (unit.hIdx[j] == kNone) {
            showEmptySlot(slot, j <= unit.sHeroCnt);
            continue;
        }
        showFilledSlot(slot, unit.hImg[j], unit.hGrade[j], unit.hHealth[j] > 0);
        slot["Rein"].show(unit.hRein[j] > 0)["Text"].setNumber(unit.hRein[j]);
    }
}

}  // namespace

RosterView::RosterView(UnitScene& scene, const UnitList& list)
    : scene_(scene), list_(list), panelMain_(scene["panelMain"]) {
    scene.bind("clickBtnBeforePage", [this] { clickBtnBeforePage(); });
    scene.bind("clickBtnNextPage", [this] { clickBtnNextPage(); });
}

void RosterView::showUnitMain() {
    // The list may have shrunk: on page 2, a fall from 17 units to 16 brings the view back to page
    // 1, counted from 0.
    nowPage_ = std::min(nowPage_, list_.maxPage());
    scene_["panelDetail"].hide();
    panelMain_.show();
    showLeftStarterItem(panelMain_["PanelLeft/Starter"]);
    showLeftReserveItem(panelMain_["PanelLeft/Reserve"]);
    showRightItem(panelMain_["PanelRight"]);
}

void RosterView::showLeftStarterItem(Node& left) const {
    left["SPower"].setText(scene_.texts.format(ENUM_UI::TPOWER, list_.starters().power));
    showLeftItems(left["SView"], list_.unitData, UNIT_POS::STARTER, kStarterRows);
}

void RosterView::showLeftReserveItem(Node& left) const {
    const Muster reserves = list_.reserves();
    left["RPower"].show(reserves.power > 0).setText(scene_.texts.format(ENUM_UI::TPOWER, reserves.power));
    left["RTextGuide"].show(reserves.count == 0);
    showLeftItems(left["RView"], list_.fUnitData, UNIT_POS::RESERVE, kReserveRows);
}

void RosterView::showLeftItems(Node& view, const std::vector<unitStr>& units, int pos, int rows) const {
    view.destroyChildren();
    int placed = 0;
    for (const unitStr& unit : units) {
        if (unit.pos != pos) continue;
        Node& cell = addCell("LeftItem", view, unit);
        placeInGrid(cell, placed++, kColumns, rows);
        showPicture(cell["ImgPot"], kHeroPortraits, unit.hImg[0]);
        // Must follow `addCell`, which sets the dot for any unit.
        if (pos == UNIT_POS::RESERVE) cell["Dot"].hide();
    }
}

void RosterView::showRightItem(Node& right) const {
    setCovered(right["Bottom/BtnBefore/Img"], nowPage_ == 0);
    setCovered(right["Bottom/BtnNext/Img"], nowPage_ == list_.maxPage());
    // Pages count from 0 but read from 1: with 17 units the first page gets the numbers 1 and 3.
    right["Bottom/Text"].setText(scene_.texts.format(ENUM_UI::PAGETEXT, nowPage_ + 1, list_.maxPage() + 1));

    Node& view = right["View"].destroyChildren();
    const int first = nowPage_ * UnitList::pageUnit;
    const int end = std::min(first + UnitList::pageUnit, static_cast<int>(list_.unitData.size()));
    for (int i = first, placed = 0; i < end; ++i) {
        const unitStr& unit = list_.unitData[i];
        // A unit without an `idx` uses up one of the page's eight but leaves no gap, since
        // `placed` does not count it.
        if (unit.idx == kNone) continue;
        Node& cell = addCell("RightItem", view, unit);
        placeInGrid(cell, placed++, kColumns, UnitList::pageUnit / kColumns);
        makeRightItem(cell, unit);
    }
}

void RosterView::makeRightItem(Node& cell, const unitStr& unit) const {
    const Texts& texts = scene_.texts;
    showHeroSlots(cell, unit);
    cell["Name"].setText(
        texts.format(ENUM_UI::UNITNAME, texts.getText(unit.hName[0]), texts.getText(unit.sName)));
    cell["Class"].setTextId(unit.stName);
    if (unit.pos == UNIT_POS::STARTER) cell["SText"].setTextId(ENUM_UI::STARTER);
    if (unit.pos == UNIT_POS::RESERVE) cell["SText"].setTextId(ENUM_UI::RESERVE);
    cell["Guide"].show(list_.suitsTutorial(scene_.stores.base, unit, scene_.stores.nowTutoIdx));
}

/// Writes what the cells of both sides have in common.
Node& RosterView::addCell(std::string_view item, Node& view, const unitStr& unit) const {
    const BaseData& base = scene_.stores.base;
    Node& cell = scene_.spawn(item, view, numbered(kUnitCell, unit.idx));
    cell["Lv"].setText(scene_.texts.format(ENUM_UI::LVTEXT1, unit.lv));
    cell["ImgType"].setImage("02_image/099_icon/type_icon", unit.stIdx);
    cell["Tier"].setNumber(unit.sTier);
    cell["Power"].setNumber(unit.power);
    cell["Dot"].show(checkClassChange(base, unit.sClass, unit.lv) || list_.checkHeroUpgradeItem(base, unit));
    return cell;
}

void RosterView::turnPage(int page) {
    // The buttons ask for -1 before the first page and `maxPage() + 1` after the last; both end
    // here, before the click sounds.
    if (page < 0 || page > list_.maxPage()) return;
    nowPage_ = page;
    scene_.playClick();
    showUnitMain();
}

}  // namespace sixfold::unit
