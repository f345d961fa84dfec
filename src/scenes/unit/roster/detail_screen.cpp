/*
 * Loads one unit and draws its detail, from the first tap on the roster until Back. open marks a
 * new visit and sends the request; the reply replaces the records, sets the selection and
 * comparison values if the visit is new, and draws the screen. Later calls of netUnitDetail
 * refresh the same visit and keep what was selected. showUpdateDetail redraws from the records at
 * hand, without a request.
 */
#include "scenes/unit/roster/detail_screen.h"

#include <algorithm>

#include "scenes/common/wallet.h"
#include "scenes/unit/hero/hero_care.h"
#include "scenes/unit/roster/soldier_panel.h"
#include "scenes/unit/roster/tutorial.h"
#include "scenes/unit/roster/unit_pictures.h"

namespace sixfold::unit {
namespace {

/// The kind of the hero who is the player.
constexpr int kCaptain = 1000;

}  // namespace

DetailScreen::DetailScreen(UnitScene& scene, HeroCare& heroes, SoldierPanel& soldiers, Tutorial& tutorial)
    : scene_(scene),
      detail_(scene.detail),
      heroes_(heroes),
      soldiers_(soldiers),
      tutorial_(tutorial),
      panelDetail_(scene["panelDetail"]) {
    scene.bindBack("clickBtnDetailBack", DETAIL, [this] { clickBtnDetailBack(); });
}

void DetailScreen::open(int unitIdx) {
    detail_.selectUnitIdx = unitIdx;
    bDetailFirst_ = true;
    netUnitDetail();
}

void DetailScreen::netUnitDetail() {
    scene_.request("0510_unit_detail.php", scene_.accountForm().add("uIdx", detail_.selectUnitIdx), MAIN,
                   [this](const Reply& reply) { requestUnitDetail(reply); });
}

void DetailScreen::requestUnitDetail(const Reply& reply) {
    if (scene_.refused(reply)) return;
    const mainstr player = scene_.readWallet(reply);
    // The cast assigns just the base part of detail_, the records from the reply; what UnitDetail
    // itself adds, stays.
    static_cast<DetailRecords&>(detail_) = DetailRecords::read(reply);
    scene_.stores.mData = player;

    soldiers_.resetFormation();
    // The exchange clears the flag, so a reload in the same visit does not move the selection back
    // to the leader or renew the values compared with.
    if (std::exchange(bDetailFirst_, false)) beginVisit();
    scene_.setState(DETAIL);
    showUnitDetail();
    tutorial_.detailLoaded();
}

void DetailScreen::beginVisit() {
    // Slot 0 holds the unit's leader, who is selected first. The selection has to be set before
    // selectedHero is asked for the stats below.
    const int mainHero = detail_.dUnitData.hIdx[0];
    detail_.selectDetailIdx = detail_.beforeHeroIdx = mainHero;
    detail_.beforeSlot = mainHero == kNone ? kNone : 0;
    detail_.bDetailChange = false;
    detail_.setUnitTempData();
    if (const heroStr* hero = detail_.selectedHero()) detail_.hTempData = statsOf(*hero);
    heroes_.reset();
}

void DetailScreen::showUnitDetail() {
    scene_["panelMain"].hide();
    panelDetail_.show();
    if (detail_.findHero(detail_.dUnitData.hIdx[0])) showWallet(panelDetail_["Top"], scene_.stores.mData);
    showUpdateDetail();
}

void DetailScreen::showUpdateDetail() {
    const unitStr& unit = detail_.dUnitData;
    const heroStr* leader = detail_.findHero(unit.hIdx[0]);
    Node& right = panelDetail_["PanelRight"].show(leader != nullptr);
    panelDetail_["PanelHero"].show(leader && !detail_.soldiersSelected());
    panelDetail_["PanelSoldier"].show(leader && detail_.soldiersSelected());
    // Without a leader's record all three panels are now hidden, and the code below would have no
    // name to show.
    if (!leader) return;

    const Texts& texts = scene_.texts;
    right["Name"].setText(
        texts.format(ENUM_UI::UNITNAME, texts.getText(leader->name), texts.getText(unit.stName)));
    showUnitHero(right["Hero"]);
    soldiers_.showUnitSoldier();
    detail_.soldiersSelected() ? soldiers_.showSoldierDetail() : heroes_.showHeroDetail();
}

void DetailScreen::showUnitHero(Node& row) const {
    for (int number = 0; number < kHeroSlots; ++number) {
        Node& slot = heroSlotIn(row, number);
        // The marks are cleared first because a vacant slot sets only Guide, and would otherwise
        // keep the Dot and Select of a hero who left it.
        for (const char* mark : {"Dot", "Guide", "Select"}) slot[mark].hide();
        const int hero = detail_.dUnitData.hIdx[number];
        hero == kNone ? showVacantSlot(slot, number) : showHeroSlot(slot, hero);
    }
    // The sums of the whole row are set against those kept by beginVisit, so the texts tell what
    // has changed during the visit.
    const heroTempStr& before = detail_.uTempData;
    const heroTempStr sums = detail_.heroSums();
    row["Str"].setText(setStatText(before.str, sums.str));
    row["Wis"].setText(setStatText(before.wis, sums.wis));
    row["Dex"].setText(setStatText(before.dex, sums.dex));
    row["Luk"].setText(setStatText(before.luk, sums.luk));
}

void DetailScreen::showHeroSlot(Node& slot, int heroIdx) const {
    const bool selected = heroIdx == detail_.selectDetailIdx;
    slot["Select"].show(selected);
    const heroStr* hero = detail_.findHero(heroIdx);
    // The slot names a hero whose record the reply did not bring: the parts are hidden, but the
    // selection mark above still holds.
    if (!hero) {
        for (const char* part : {"Cha", "Star", "Hurt", "Plus", "Lock"}) slot[part].hide();
        return;
    }
    showFilledSlot(slot, hero->img1, hero->grade, hero->health != 0);
    slot["Dot"].show(detail_.checkDetailHeroUpgradeItem(scene_.stores.base, *hero));
    slot["Guide"].show(!selected && tutorialPointsAt(*hero));
}

void DetailScreen::showVacantSlot(Node& slot, int number) const {
    // The leader in slot 0 is not counted: with sHeroCnt at 2, slots 1 and 2 are open and slot 3
    // is locked.
    const bool open = number <= detail_.dUnitData.sHeroCnt;
    showEmptySlot(slot, open);
    slot["Guide"].show(open && scene_.stores.nowTutoIdx == TUTO::SUB_HERO);

    const auto& levels = scene_.stores.base.uLvData;
    // Takes the first row with enough slots, so uLvData has to be in rising order of level for the
    // text to name the lowest one. No such row leaves the text empty.
    const auto opens = std::ranges::find_if(levels, [&](const auto& level) { return level.sHCnt >= number; });
    slot["Lock/Text"].setText(opens == levels.end() ? "" : scene_.texts.format(ENUM_UI::LVOPEN, opens->lv));
}

// Only these three steps point at a hero's slot; the step for a second hero marks vacant slots in
// showVacantSlot.
bool DetailScreen::tutorialPointsAt(const heroStr& hero) const {
    switch (scene_.stores.nowTutoIdx) {
        case TUTO::GRADE_UP: return detail_.checkDetailHeroUpgradeItem(scene_.stores.base, hero);
        case TUTO::REINFORCE: return hero.hIdx == kCaptain;
        case TUTO::HEAL: return hero.health >= 1;
        default: return false;
    }
}

void DetailScreen::clickBtnDetailBack() {
    scene_.playClick();
    detail_.selectUnitIdx = kNone;
    // After a change the roster's own records are out of date, so it is loaded anew, and the reply
    // brings the screen back. Otherwise it is redrawn from what it already holds.
    if (detail_.bDetailChange) {
        scene_.netUnit();
        return;
    }
    scene_.setState(MAIN);
    scene_.showUnitMain();
    tutorial_.backOnRoster();
}

}  // namespace sixfold::unit
