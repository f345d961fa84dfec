/*
 * Opens one equipment slot of the chosen hero and changes the piece in it. A tap on a slot stores
 * the slot and the worn piece and requests the list; the reply fills the list and opens the panel.
 * A tap on a cell sets eIdx2_ and redraws the comparison. Changing and releasing share one
 * request, and its success closes the panel and reloads the detail.
 */
#include "scenes/unit/hero/equipment.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "core/stf_fields.h"
#include "scenes/common/hero_sheet.h"
#include "scenes/common/pictures.h"
#include "scenes/common/sorts.h"

namespace sixfold::unit {
namespace {

constexpr const char* kCell = "Equip_";
constexpr int kSlots = 4;
constexpr int kColumns = 4;
// Stands in for the stat's text id when no stat is above 0.
constexpr int kEmptyText = -1;

/// The largest gain of a piece, such as "STR +5". Of equal ones, the first.
std::string bestStat(const Texts& texts, const equipStr& piece) {
    const auto stats = fourStats(piece);
    const auto* const best = std::ranges::max_element(stats);
    // The position of the best stat is added to STR, so fourStats must keep the order of those
    // text ids: gains of 2, 7, 7 and 0 pick the id after STR, with +7.
    const int label = *best > 0 ? ENUM_UI::STR + static_cast<int>(best - stats.data()) : kEmptyText;
    return formatText("{0} +{1}", texts.getText(label), std::max(*best, 0));
}

}  // namespace

Equipment::Equipment(UnitScene& scene, HeroTalk& talk)
    : CarePanel(scene, talk, "panelEquip"), list_(panel_["View"], scene.prototype("EquipItem"), kColumns) {
    // Slots count from 0 in the code and from 1 in the button names: slot 0 answers
    // "clickBtnDetailEquip1".
    for (int slot = 0; slot < kSlots; ++slot)
        scene.bind(numbered("clickBtnDetailEquip", slot + 1), [this, slot] { clickSlot(slot); });
    scene.bind("clickBtnEquipChange", [this] { clickBtnEquipChange(); });
    scene.bind("clickBtnEquipRelease", [this] { clickBtnEquipRelease(); });
    bindExit("clickBtnEquipBack", EQUIP);
    relayTaps(list_.view(), kCell, [this](std::int64_t idx) {
        eIdx2_ = idx;
        showEquip();
    });
}

void Equipment::clickSlot(int slot) {
    const heroStr* hero = detail_.selectedHero();
    if (!hero) return;
    scene_.playClick();
    netEquipList(hero->eIdx[slot], slot, hero->job);
}

void Equipment::netEquipList(int eIdx, int slot, int job) {
    // Set before the request because the reply's handlers read all three; clearing eIdx2_ drops a
    // choice made for an earlier slot.
    eSlot_ = slot;
    eIdx1_ = eIdx;
    eIdx2_ = kNone;
    scene_.request("0538_unit_hero_equip_list.php",
                   heroForm().add("eIdx", eIdx).add("slot", slot).add("job", job), DETAIL,
                   [this](const Reply& reply) { requestEquipList(reply); });
}

void Equipment::requestEquipList(const Reply& reply) {
    if (scene_.refused(reply)) return;
    equipData_ = reply["equip"].list(equipFields().with({{"bEquip", &equipStr::bEquip}}));
    // The last pass decides the main order, so pieces with the higher bEquip come first; type and
    // grade can matter only among equals.
    for (const auto key : {&equipStr::type, &equipStr::grade, &equipStr::bEquip}) sortDesc(equipData_, key);
    scene_.setState(EQUIP);
    showEquipItem();
    showEquip();
}

void Equipment::showEquip() {
    const bool occupied = eIdx1_ != kNone;
    panel_.show()["TextTop"].setText(
        texts_.format(ENUM_UI::EQUIP1, texts_.getText(ENUM_UI::ESLOT1 + eSlot_)));
    panel_["NowEquip"].show(occupied);
    panel_["Arrow"].show(occupied);
    // The worn piece is looked up in the list from the server; if it is not there, its card stays
    // hidden.
    showEquipItemData(panel_["NowEquip/Data"], findPiece(eIdx1_));

    const equipStr* chosen = findPiece(eIdx2_);
    // With nothing worn there is no card to compare and no release button, so the new card and the
    // change button take other places.
    Node& newEquip = panel_["NewEquip"].setPosition({385, occupied ? -140 : 40});
    newEquip["TextNo"].show(!chosen);
    showEquipItemData(newEquip["Data"], chosen);

    Node& change = panel_["BtnChange"].setPosition({occupied ? -160 : 0, -375});
    change["Text"].setTextId(occupied ? ENUM_UI::CHANGE2 : ENUM_UI::SET);
    // Covered when nothing is chosen, when the piece cannot be worn, or when it is the worn one.
    // clickBtnEquipChange relies on this cover and checks nothing else.
    setCovered(change, !chosen || chosen->bEquip == 0 || eIdx2_ == eIdx1_);
    panel_["BtnRelease"].show(occupied);
    list_.select(numbered(kCell, eIdx2_));
}

void Equipment::showEquipItem() {
    panel_["TextEmpty"].show(equipData_.empty());
    list_.show(equipData_, [this](Node& cell, const equipStr& piece) { showEquipItemData2(cell, piece); });
    list_.scroll().scrollToStart();
}

void Equipment::showEquipItemData2(Node& cell, const equipStr& piece) const {
    // The name carries the piece's idx, by which taps are relayed and showEquip selects the cell.
    cell.setName(numbered(kCell, piece.idx));
    cell["Text"].setTextId(piece.name);
    showPicture(cell["Img"], kEquipPictures, piece.img);
    cell["Stat"].setText(bestStat(texts_, piece));
    setCovered(cell, piece.bEquip == 0 || piece.idx == eIdx1_ || piece.state == 1);
    // The label follows bEquip alone, so the worn piece can be covered and still read BEQUIP1.
    cell["No/Text"].setTextId(piece.bEquip == 0 ? ENUM_UI::BEQUIP2 : ENUM_UI::BEQUIP1);
}

void Equipment::showEquipItemData(Node& card, const equipStr* piece) const {
    card.show(piece != nullptr);
    if (piece) showEquipCard(card, texts_, *piece);
}

const equipStr* Equipment::findPiece(std::int64_t idx) const {
    // Null for kNone or an unlisted piece; the pointer holds only until equipData_ is next
    // replaced.
    return findRow(equipData_, &equipStr::idx, idx);
}

void Equipment::clickBtnEquipChange() {
    if (isCovered(panel_["BtnChange"])) return;
    scene_.playClick();
    netHeroEquipChange(eIdx2_);
}

void Equipment::clickBtnEquipRelease() {
    scene_.playClick();
    netHeroEquipChange(kNone);
}

void Equipment::netHeroEquipChange(std::int64_t putOn) {
    // With 12 worn, choosing 30 sends old 12 and new 30; a release sends kNone as the new piece.
    scene_.request("0539_unit_hero_equip_change.php", heroForm().add("old", eIdx1_).add("new", putOn), EQUIP,
                   [this](const Reply& reply) { requestHeroEquipChange(reply); });
}

void Equipment::requestHeroEquipChange(const Reply& reply) {
    if (scene_.refused(reply)) return;
    closeAfterChange();
    // No result pop-up follows this change, so the state returns to DETAIL here.
    scene_.setState(DETAIL);
    talk_.close();
    scene_.netUnitDetail();
}

}  // namespace sixfold::unit
