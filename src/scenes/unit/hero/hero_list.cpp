/*
 * Handles taps on the hero slots of the open unit and the list from which a hero is placed,
 * swapped or removed. A filled slot only moves the selection, while an empty slot or the swap
 * button first fetches the candidates, and the panel opens once the reply is accepted. The slot,
 * its holder and the chosen candidate are kept in three members that selHeroValue sets together;
 * the redraw and the change request read them. The hero picked last is remembered in the shared
 * detail data, so leaving the list can go back to that hero.
 */
#include "scenes/unit/hero/hero_list.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "scenes/common/hero_sheet.h"
#include "scenes/common/pictures.h"
#include "scenes/common/sorts.h"

namespace sixfold::unit {
namespace {

constexpr const char* kCard = "Hero_";

}  // namespace

HeroList::HeroList(UnitScene& scene, HeroTalk& talk)
    : CarePanel(scene, talk, "panelHeroList"), list_(panel_["View"], scene.prototype("HeroItem")) {
    for (int slot = 0; slot < kHeroSlots; ++slot)
        scene.bind(numbered("clickBtnDetailHero", slot + 1), [this, slot] { clickSlot(slot); });
    scene.bind("clickBtnDetailHeroList", [this] { clickBtnDetailHeroList(); });
    scene.bind("clickBtnHeroChange", [this] { clickBtnHeroChange(); });
    scene.bind("clickBtnHeroFire", [this] { clickBtnHeroFire(); });
    scene.bindBack("clickBtnHeroListBack", HEROLIST, [this] { clickBtnHeroListBack(); });
    relayTaps(list_.view(), kCard, [this](std::int64_t idx) {
        hIdx1_ = saturate(idx);
        showHeroList();
    });
}

void HeroList::clickSlot(int slot) {
    const int hIdx = detail_.dUnitData.hIdx[slot];
    if (hIdx == kNone) {
        // An empty slot opens the list only from slot 1 up to sHeroCnt: with a count of 2, slots 1
        // and 2 respond and slot 3 does nothing.
        if (slot == 0 || slot > detail_.dUnitData.sHeroCnt) return;
        scene_.playClick();
        // The selection stays as it is until the reply brings candidates, so a refused request or
        // an empty list leaves it unchanged.
        netHeroList(slot);
    } else if (hIdx != detail_.selectDetailIdx) {
        scene_.playClick();
        selHeroValue(hIdx, slot);
        // Remembered for a filled slot but not for an empty one, so Back from an empty slot's list
        // returns to the hero seen before.
        detail_.beforeHeroIdx = hIdx;
        detail_.beforeSlot = slot;
        scene_.showUpdateDetail();
    }
}

// Makes hIdx both the selected hero and the current holder, and drops any candidate. The hero's
// stats are copied to hTempData, which the hero panel compares with later totals. When no hero is
// found, that copy keeps its old values.
void HeroList::selHeroValue(int hIdx, int slot) {
    heroSlot_ = slot;
    detail_.selectDetailIdx = hIdx2_ = hIdx;
    hIdx1_ = kNone;
    list_.scroll().scrollToStart();
    if (heroStr* hero = detail_.selectedHero()) {
        detail_.hTempData = statsOf(*hero);
        if (const skinStr* skin = findSkin(detail_, hero->hIdx, hero->skinNum)) hero->skinHave = skin->have;
    }
    talk_.close();
}

void HeroList::clickBtnDetailHeroList() {
    scene_.playClick();
    netHeroList(kNone);
}

void HeroList::clickBtnHeroListBack() {
    scene_.closePanel(panel_);
    if (detail_.beforeHeroIdx == kNone)
        detail_.selectDetailIdx = kNone;
    else
        selHeroValue(detail_.beforeHeroIdx, detail_.beforeSlot);
    scene_.showUpdateDetail();
    scene_.markHeroListLeft();
}

void HeroList::netHeroList(int emptySlot) {
    scene_.request("0520_unit_hero_list.php", scene_.accountForm().add("uIdx", detail_.selectUnitIdx), DETAIL,
                   [this, emptySlot](const Reply& reply) { requestHeroList(reply, emptySlot); });
}

void HeroList::requestHeroList(const Reply& reply, int emptySlot) {
    if (scene_.refused(reply)) return;
    hListData_ = reply["hero"].list(heroFields());
    if (emptySlot != kNone) {
        // With a hero in the slot even an empty list is of use: it has the button that removes the hero.
        if (hListData_.empty()) return scene_.showPopUpMsg(ENUM_POPUP1::UNITERROR13);
        selHeroValue(kNone, emptySlot);
    }
    // The grade sort runs last, so grade is the leading key; rein orders heroes of equal grade
    // only as far as sortDesc leaves ties in place.
    sortDesc(hListData_, &heroStr::rein);
    sortDesc(hListData_, &heroStr::grade);
    scene_.setState(HEROLIST);
    showHeroListItem();
    showHeroList();
}

void HeroList::showHeroList() {
    const bool occupied = hIdx2_ != kNone;
    panel_.show();
    panel_["NowHero"].show(occupied);
    panel_["Arrow"].show(occupied);
    if (const heroStr* holder = detail_.findHero(hIdx2_))
        showHeroListItemData(panel_["NowHero/Data"], *holder);

    const heroStr* candidate = findRow(hListData_, &heroStr::idx, hIdx1_);
    Node& newHero = panel_["NewHero"].setPosition({370, occupied ? -100 : 60});
    newHero["Data"].show(candidate != nullptr);
    newHero["TextSel"].show(!candidate);
    if (candidate) showHeroListItemData(newHero["Data"], *candidate);

    Node& change = panel_["Btns/BtnChange"].setPosition({occupied ? -160 : 0, 0});
    change["Text"].setTextId(occupied ? ENUM_UI::HEROCHOICE3 : ENUM_UI::HEROCHOICE2);
    // The cover is also the gate: clickBtnHeroChange does nothing while it is on, so no swap is
    // sent without a candidate.
    setCovered(change, !candidate);
    panel_["Btns/BtnFire"].show(occupied);
    list_.select(numbered(kCard, hIdx1_));
}

void HeroList::showHeroListItem() {
    panel_["TextEmpty"].show(hListData_.empty());
    list_.show(hListData_, [this](Node& card, const heroStr& hero) {
        // The idx in the card's name is what a tap hands back through relayTaps, and what
        // showHeroList uses to mark the chosen card.
        showHeroListItemData(card.setName(numbered(kCard, hero.idx)), hero);
    });
}

void HeroList::showHeroListItemData(Node& card, const heroStr& hero) const {
    const std::string name = texts_.getText(hero.name);
    showPicture(card["Img/Cha"], kHeroPortraits, hero.img1);
    card["Name"].setText(hero.rein > 0 ? formatText("{0} + {1}", name, hero.rein) : name);
    card["Grade"].setText(texts_.format(ENUM_UI::STARHERO, hero.grade));
    showHeroStats(card, fourStats(hero));
}

void HeroList::clickBtnHeroChange() {
    if (isCovered(panel_["Btns/BtnChange"])) return;
    scene_.playClick();
    netHeroUnitChange(hIdx1_);
}

void HeroList::clickBtnHeroFire() {
    scene_.playClick();
    // kNone as the incoming hero asks for the slot to be emptied; the reply handler then finds no
    // row for it and selects the hero of slot 0.
    netHeroUnitChange(kNone);
}

void HeroList::netHeroUnitChange(int incoming) {
    Form form = scene_.accountForm();
    form.add("uIdx", detail_.selectUnitIdx)
        .add("hIdx1", incoming)
        .add("hIdx2", hIdx2_)
        .add("slot", heroSlot_);
    scene_.request("0521_unit_hero_unit.php", form, HEROLIST,
                   [this, incoming](const Reply& reply) { requestHeroUnitChange(reply, incoming); });
}

void HeroList::requestHeroUnitChange(const Reply& reply, int incoming) {
    if (scene_.refused(reply)) return;
    closeAfterChange();
    scene_.setState(DETAIL);
    // Only a slot button sends the list back to the top; the change button finds it where it was.
    const float scrolled = list_.scroll().position();
    if (const heroStr* placed = findRow(hListData_, &heroStr::idx, incoming)) {
        selHeroValue(incoming, heroSlot_);
        // Taken from the list row, since the detail data need not hold the new hero before the
        // unit is fetched again.
        detail_.hTempData = statsOf(*placed);
    } else {
        selHeroValue(detail_.dUnitData.hIdx[0], 0);
    }
    // Leaving the list must not return to a hero who has left the unit.
    detail_.beforeHeroIdx = detail_.selectDetailIdx;
    detail_.beforeSlot = heroSlot_;
    // selHeroValue has scrolled to the start, so the saved position can only be put back after it.
    list_.scroll().setPosition(scrolled);
    scene_.markHeroListLeft();
    scene_.netUnitDetail();
}

}  // namespace sixfold::unit
