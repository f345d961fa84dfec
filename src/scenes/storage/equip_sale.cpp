/*
 * Runs a sale from the choice of pieces to the server's answer. A single sale and the multi-sale
 * view both put ids into selEquipIdx_, ask through askToSell, and send that array in netSell once
 * the player says yes. The ids, sellCount_ and sellTotalGold_ describe the same basket and change
 * together in addSellEquip, removeSellEquip and emptyBasket. The basket must be emptied before its
 * first use, which initSellIdx does at both entrances.
 */
#include "scenes/storage/equip_sale.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/storage/equip.h"
#include "scenes/storage/storage_views.h"

namespace sixfold::equip {
namespace {

using namespace storage;

constexpr int kBasketColumns = 4;
constexpr int kAnyGrade = std::numeric_limits<int>::max();

bool isFree(const equipStr& piece) {
    return piece.state == 0;
}

}  // namespace

EquipSale::EquipSale(sceneScp& scene, const std::vector<equipStr>& equipData)
    : scene_(scene),
      equipData_(equipData),
      panelMultiSell_(scene["panelMultiSell"]),
      popSell_(scene["popSell"]),
      candidates_(panelMultiSell_["TargetView"], scene.prototype("TargetItem"), kColumns),
      basket_(panelMultiSell_["SellView"], scene.prototype("SellItem"), kBasketColumns) {
    relayTaps(candidates_.view(), kCellPrefix,
              [this](auto idx) { movePiece(idx, &EquipSale::addSellEquip); });
    relayTaps(basket_.view(), kCellPrefix, [this](auto idx) { movePiece(idx, &EquipSale::removeSellEquip); });
    scene.bind("clickBtnSellMulti", [this] { clickBtnSellMulti(); });
    scene.bind("clickBtnSellMultiBack", [this] { clickBtnSellMultiBack(); });
    // The first two buttons start a new basket, while the third keeps what is in it and fills the
    // free places.
    scene.bind("clickBtnSellMulti1Rank", [this] { refillBasket(1); });
    scene.bind("clickBtnSellMulti2Rank", [this] { refillBasket(2); });
    scene.bind("clickBtnSellMulti30", [this] { fillBasket(kAnyGrade); });
    scene.bind("clickBtnSellMultiOk", [this] { clickBtnSellMultiOk(); });
    scene.bind("clickPopSellYes", [this] { clickPopSellYes(); });
    scene.bind("clickPopSellNo", [this] { clickPopSellNo(); });
    scene.onBackKey(MULTI_SELL, [this] { clickBtnSellMultiBack(); });
    scene.onBackKey(POP_SELL, [this] { clickPopSellNo(); });
}

void EquipSale::initSellIdx() {
    emptyBasket();
    candidates_.scroll().scrollToStart();
    basket_.scroll().scrollToStart();
}

// A fresh array holds zeros, not kNothing, so until this has run there is no hole to add to.
void EquipSale::emptyBasket() {
    selEquipIdx_.fill(kNothing);
    sellCount_ = 0;
    sellTotalGold_ = 0;
}

// Holes hold kNothing, so without the first test that id would be found in any basket with a hole.
bool EquipSale::inBasket(std::int64_t idx) const {
    return idx != kNothing && std::ranges::count(selEquipIdx_, idx) > 0;
}

// Takes the first hole: with 7, kNothing, 9 in front, piece 12 goes between them. A duplicate, or
// a piece beyond the thirtieth, is dropped without changing the count or the total.
void EquipSale::addSellEquip(const equipStr& piece) {
    auto* const hole = std::ranges::find(selEquipIdx_, kNothing);
    if (piece.idx == kNothing || inBasket(piece.idx) || hole == selEquipIdx_.end()) return;
    *hole = piece.idx;
    ++sellCount_;
    sellTotalGold_ += piece.goldVal;
}

void EquipSale::removeSellEquip(const equipStr& piece) {
    if (!inBasket(piece.idx)) return;
    *std::ranges::find(selEquipIdx_, piece.idx) = kNothing;
    --sellCount_;
    sellTotalGold_ -= piece.goldVal;
}

void EquipSale::movePiece(std::int64_t idx, void (EquipSale::*move)(const equipStr&)) {
    const equipStr* piece = findRow(equipData_, &equipStr::idx, idx);
    if (!piece) return;
    scene_.playClick();
    (this->*move)(*piece);
    showEquipSellMulti();
}

// Goes through the pieces in the grid's sort order, so when more qualify than fit, that order
// decides which get in. With 28 in the basket, only the first two further matches are added.
void EquipSale::fillBasket(int highestGrade) {
    scene_.playClick();
    for (const equipStr& piece : equipData_) {
        if (isFree(piece) && piece.grade <= highestGrade) addSellEquip(piece);
    }
    showEquipSellMulti();
}

void EquipSale::refillBasket(int highestGrade) {
    // Both lists stay where the player has scrolled them.
    emptyBasket();
    fillBasket(highestGrade);
}

void EquipSale::clickBtnSellMulti() {
    scene_.playClick();
    scene_.setState(MULTI_SELL);
    scene_["panelMain"].hide();
    panelMultiSell_.show();
    initSellIdx();
    showEquipSellMulti();
}

void EquipSale::clickBtnSellMultiBack() {
    scene_.playClick();
    panelMultiSell_.hide();
    scene_["panelMain"].show();
    scene_.setState(MAIN);
}

void EquipSale::showEquipSellMulti() {
    std::vector<const equipStr*> kept, offered;
    for (const equipStr& piece : equipData_) {
        if (isFree(piece)) (inBasket(piece.idx) ? offered : kept).push_back(&piece);
    }
    candidates_.show(
        kept, [this](Node& cell, const equipStr* piece) { showPieceCell(cell, scene_.texts, *piece); });
    basket_.show(offered, [this](Node& cell, const equipStr* piece) { showSellItem(cell, *piece); });

    panelMultiSell_["Text3"].show(kept.empty());
    panelMultiSell_["Text4"].show(offered.empty());
    panelMultiSell_["Text5"].setText(formatText("{0} / {1}", sellCount_, maxSellCnt));
    showProceeds(panelMultiSell_["Get"]);
    setCovered(panelMultiSell_["ButtonSell"], offered.empty());
    setCovered(panelMultiSell_["ButtonSelect30"], std::ssize(offered) >= maxSellCnt);
}

void EquipSale::showSellItem(Node& cell, const equipStr& piece) const {
    cell.setName(numbered(kCellPrefix, piece.idx))["Grade/Text"].setNumber(piece.grade);
    showPicture(cell["Img"], kEquipPictures, piece.img);
}

// The second figure is the balance after the sale: 120 for the basket and 500 in the wallet give
// (620).
void EquipSale::showProceeds(Node& get) const {
    get["Text1"].setNumber(sellTotalGold_);
    get["Text2"].setText(formatText("({0})", sellTotalGold_ + scene_.stores.mData.gold));
}

// A single sale is a basket of one, which replaces whatever was picked before.
void EquipSale::showPopSell(const equipStr& piece) {
    const Texts& texts = scene_.texts;
    initSellIdx();
    addSellEquip(piece);
    askToSell(texts.format(ENUM_UI::SELL3, texts.getText(ENUM_UI::EQUIP)), texts.getText(piece.name));
}

void EquipSale::clickBtnSellMultiOk() {
    if (sellCount_ <= 0) return;
    scene_.playClick();
    showPopMultiSell();
}

void EquipSale::showPopMultiSell() {
    askToSell(scene_.texts.getText(ENUM_UI::SELLSELECT), scene_.texts.format(ENUM_UI::COUNT, sellCount_));
}

void EquipSale::askToSell(std::string what, std::string which) {
    const Texts& texts = scene_.texts;
    scene_.setState(POP_SELL);
    popSell_.show()["titlebar/Text"].setText(texts.format(ENUM_UI::SELL2, texts.getText(ENUM_UI::EQUIP)));
    popSell_["Equip/Text"].setText(std::move(what));
    popSell_["Equip/Name"].setText(std::move(which));
    showProceeds(popSell_["Get"]);
}

void EquipSale::clickPopSellYes() {
    scene_.playClick();
    popSell_.hide();
    netSell();
}

// The basket is left as it is, so a player who declines in the multi-sale view finds the same
// pieces there.
void EquipSale::clickPopSellNo() {
    scene_.playClick();
    popSell_.hide();
    scene_.setState(viewState());
}

// The question opens over either view and leaves the panel below as it was, so the panel tells
// which state to return to.
int EquipSale::viewState() const {
    return panelMultiSell_.shown() ? MULTI_SELL : MAIN;
}

void EquipSale::netSell() {
    Form form = scene_.accountForm();
    // All thirty fields are sent, with kNothing for each hole, so the remaining ids need not be
    // moved together.
    for (int slot = 0; slot < maxSellCnt; ++slot) form.add(numbered("eIdx", slot), selEquipIdx_[slot]);
    scene_.request("0811_equip_sell.php", form, viewState(),
                   [this](const Reply& reply) { requestSell(reply); });
}

// The amount shown is the server's, but the count is the basket's, so the basket must not be
// emptied before this. The scene reloads the list once the message is confirmed.
void EquipSale::requestSell(const Reply& reply) {
    if (scene_.refused(reply)) return;
    const int proceeds = resultValue(reply);
    scene_.setState(SELL_SUCCESS);
    scene_.showPopUp1(ENUM_UI::NOTICE, scene_.texts.format(ENUM_POPUP1::SELLCOMPLETE2, sellCount_, proceeds));
}

}  // namespace sixfold::equip
