/*
 * Loads the player's pieces into equipData_ and draws the grid and the detail pane from that one
 * vector. A reply to netEquip replaces it; the filter, sort and select handlers then work on it
 * without asking the server. The selection is held as an id, not a pointer, so it outlives sorting
 * and reloading. Selling is left to sale_, which reads the same vector.
 */
#include "scenes/storage/equip.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "core/stf_fields.h"
#include "scenes/common/item_cell.h"
#include "scenes/common/pictures.h"
#include "scenes/common/sorts.h"
#include "scenes/common/wallet.h"
#include "scenes/storage/storage_views.h"

namespace sixfold::equip {
namespace {

using namespace storage;

constexpr int kLastSlot = 3;
enum SortMode { kLowGradeFirst, kHighGradeFirst, kUnwornFirst, kSortModes };

const Fields<equipStr> kPieceFields = equipFields().with(
    {{"gold", &equipStr::goldVal}, {"hName", &equipStr::hName}, {"hImg", &equipStr::hImg}});

}  // namespace

// The id in the cell's name is what ties a tap to a piece, so the prefix must match the one given
// to relayTaps.
void showPieceCell(Node& cell, const Texts& texts, const equipStr& piece) {
    cell.setName(numbered(kCellPrefix, piece.idx));
    cell["Text"].setTextId(piece.name);
    showPicture(cell["Img"], kEquipPictures, piece.img);
    cell["Grade"].setText(equipGradeLine(texts, piece));
    setCovered(cell, piece.state == 1);
}

equip::equip(SceneSetup setup)
    : sceneScp(std::move(setup),
               {ENUM_SCENE::EQUIP, "Equip", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG}),
      panelMain_(root()["panelMain"]),
      list_(panelMain_["View"], prototype("EquipItem"), kColumns),
      selectEquipIdx_(kNothing) {
    relayTaps(list_.view(), kCellPrefix, [this](std::int64_t idx) { updateEquipSelect(idx); });
    bind("clickBtnSlot", [this] { clickBtnSlot(); });
    bind("clickBtnSort", [this] { clickBtnSort(); });
    bind("clickBtnSell", [this] { clickBtnSell(); });
    onBackKey(MAIN, [this] { clickBtnBack(); });
    onBackKey(SELL_SUCCESS, [this] { clickPop1(); });
    // The sold pieces are still in equipData_ here, so the list is asked for again.
    onPop1(SELL_SUCCESS, [this] {
        selectEquipIdx_ = kNothing;
        netEquip();
    });
}

void equip::onCreate() {
    loadImg();
    netEquip();
}

void equip::onResume() {
    if (nowState == MAIN) netEquip();
}

void equip::netEquip() {
    request("0810_equip.php", accountForm(), MAIN, [this](const Reply& reply) { requestEquip(reply); });
}

void equip::requestEquip(const Reply& reply) {
    if (refusedToOpen(reply)) return;
    const Reply data = reply["data"][0];
    const mainstr player = data.read(walletFields(), stores.mData);
    const int capacity = data["max"].integer();
    const int sellPer = data["sell"].integer();
    equipData_ = reply["equip"].list(kPieceFields);
    stores.mData = player;
    maxEquipCnt_ = capacity;

    // From here on goldVal is the sale price, not the value that was sent; the grid, the detail
    // pane and the basket total all use it. This must run once per reply, or the percentage would
    // be applied twice.
    for (equipStr& piece : equipData_) piece.goldVal = percentOf(piece.goldVal, sellPer);
    if (!selected()) selectEquipIdx_ = kNothing;
    setSort();
    showEquipMain();
}

// The last sort decides and the earlier ones order its ties, which needs sorts that leave equal
// rows in place. The third mode thus goes by state, then grade, then type.
void equip::setSort() {
    if (nSort_ == kLowGradeFirst) {
        sortDesc(equipData_, &equipStr::type);
        sortAsc(equipData_, &equipStr::grade);
    } else if (nSort_ == kHighGradeFirst) {
        sortAsc(equipData_, &equipStr::type);
        sortDesc(equipData_, &equipStr::grade);
    } else {
        sortAsc(equipData_, &equipStr::type);
        sortAsc(equipData_, &equipStr::grade);
        sortAsc(equipData_, &equipStr::state);
    }
}

// The pointer leads into equipData_: use it at once, since a sort can put another piece there and
// a reload replaces the contents.
const equipStr* equip::selected() const {
    return selectEquipIdx_ == kNothing ? nullptr : findRow(equipData_, &equipStr::idx, selectEquipIdx_);
}

void equip::showEquipMain() {
    root()["panelMultiSell"].hide();
    showWallet(panelMain_.show()["Top"], stores.mData);
    // The count is white below capacity and red from there on: 49 of 50 is white, 50 of 50 is red.
    const auto held = std::ssize(equipData_);
    panelMain_["Cnt/Text"].setText(formatText("<color=#{0}>{1}</color> <color=#FAE178>/ {2}</color>",
                                              held < maxEquipCnt_ ? "FFFFFF" : "FF0000", held, maxEquipCnt_));
    // nSlot_ is -1 for all slots, which picks the text just before ESLOT1, so that id must hold
    // the label for no filter.
    panelMain_["Btn/BtnSlot/Text"].setTextId(ENUM_UI::ESLOT1 + nSlot_);
    panelMain_["Btn/BtnSort/Text"].setTextId(ENUM_UI::ESORT0 + nSort_);
    showEquipItem();
    showDetail();
}

void equip::showEquipItem() {
    std::vector<const equipStr*> shown;
    for (const equipStr& piece : equipData_) {
        // The filter leaves the selection alone, so the detail pane can show a piece that is not
        // in the grid.
        if (nSlot_ == -1 || piece.slot == nSlot_) shown.push_back(&piece);
    }
    list_.show(shown, [this](Node& cell, const equipStr* piece) {
        showPieceCell(cell, texts, *piece);
        cell["Price"].setNumber(piece->goldVal);
        cell["Select"].show(piece->idx == selectEquipIdx_);
    });
}

void equip::updateEquipSelect(std::int64_t idx) {
    selectEquipIdx_ = idx;
    list_.select(numbered(kCellPrefix, idx));
    showDetail();
}

void equip::showDetail() {
    const equipStr* piece = selected();
    Node& item = showDetailPane(panelMain_["Detail"], piece != nullptr);
    if (!piece) return;
    showForSale(item, piece->name, kEquipPictures, piece->img, piece->goldVal);
    item["Info1/Grade"].setText(equipGradeLine(texts, *piece));
    item["Info1/Ex"].setText(equipStatLines(texts, *piece));

    const bool worn = piece->hIdx != kNothing;
    item["Info2No"].show(!worn);
    item["Info2"].show(worn);
    setCovered(item["Btn/BtnSell"], worn);
    if (!worn) return;
    showPot(item["Info2/Pot"], kHeroPortraits, piece->hImg);
    item["Info2/Text2"].setTextId(piece->hName);
}

void equip::clickBtnSlot() {
    playClick();
    // Steps through -1, 0, 1, 2, 3 and back to -1.
    nSlot_ = nSlot_ == kLastSlot ? -1 : nSlot_ + 1;
    list_.scroll().scrollToStart();
    showEquipMain();
}

void equip::clickBtnSort() {
    playClick();
    nSort_ = (nSort_ + 1) % kSortModes;
    setSort();
    showEquipMain();
}

void equip::clickBtnSell() {
    const equipStr* piece = selected();
    if (!piece || piece->hIdx != kNothing) return;
    playClick();
    sale_.showPopSell(*piece);
}

}  // namespace sixfold::equip
