/*
 * Shows the player's stacks and carries out their use and sale. A reply to netInven replaces
 * itemData_, from which the grid, the detail pane and the sale pop-up are drawn. An accepted use
 * or sale patches the wallet and the count of the selected stack, then shows a message; confirming
 * it leads to confirmComplete, which redraws or reloads. Between these steps the stack is known by
 * selectInvenIdx_, and selected() looks it up anew each time.
 */
#include "scenes/storage/inven.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "core/stf_fields.h"
#include "scenes/common/pictures.h"
#include "scenes/common/sorts.h"
#include "scenes/common/wallet.h"
#include "scenes/storage/storage_views.h"

namespace sixfold::inven {
namespace {

using namespace storage;

constexpr const char* kCellPrefix = "Item_";

const Fields<mainstr> kHoldingFields =
    walletFields().with({{"stamina", &mainstr::stamina}, {"freePass", &mainstr::freePass}});
const Fields<itemStr> kStackFields =
    itemFields().with({{"bUse", &itemStr::bUse}, {"gold", &itemStr::goldVal}});

}  // namespace

inven::inven(SceneSetup setup)
    : sceneScp(std::move(setup),
               {ENUM_SCENE::INVEN, "Inven", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG}),
      panelMain_(root()["panelMain"]),
      popCnt_(root()["popCnt"]),
      list_(panelMain_["View"], prototype("InvenItem"), kColumns),
      picker_(*this, popCnt_, [this] { showInvenCnt(); }),
      selectInvenIdx_(kNothing) {
    relayTaps(list_.view(), kCellPrefix, [this](std::int64_t idx) { updateInvenSelect(idx); });
    bind("clickBtnUse", [this] { clickBtnUse(); });
    bind("clickBtnSell", [this] { clickBtnSell(); });
    bind("clickBtnInvenCntOk", [this] { clickBtnInvenCntOk(); });
    bind("clickBtnInvenCntBack", [this] { clickBtnInvenCntBack(); });

    onBackKey(MAIN, [this] { clickBtnBack(); });
    onBackKey(POP_CNT, [this] { clickBtnInvenCntBack(); });
    // Use and sale finish in the same way, so one pair of handlers serves both states; a further
    // success state would have to be added here.
    for (const int state : {POP_USE, POP_CNT_SUCCESS}) {
        onBackKey(state, [this] { clickPop1(); });
        onPop1(state, [this] { confirmComplete(); });
    }
}

void inven::onCreate() {
    loadImg();
    netInven();
}

void inven::onResume() {
    if (nowState == MAIN) netInven();
}

void inven::netInven() {
    request("0800_item.php", accountForm(), MAIN, [this](const Reply& reply) { requestInven(reply); });
}

void inven::requestInven(const Reply& reply) {
    if (refusedToOpen(reply)) return;
    const mainstr player = reply["data"][0].read(kHoldingFields, stores.mData);
    const int sellPer = reply["data"][0]["sell"].integer();
    itemData_ = reply["item"].list(kStackFields);
    stores.mData = player;

    // Turns the value that was sent into the sale price, once per reply; the grid, the detail pane
    // and the pop-up's total take it as it stands.
    for (itemStr& stack : itemData_) stack.goldVal = percentOf(stack.goldVal, sellPer);
    sortAsc(itemData_, &itemStr::iIdx);
    if (!selected()) selectInvenIdx_ = kNothing;
    showInvenMain();
}

// Returns a pointer into itemData_ that callers may write through, as both reply handlers do to
// lower cnt. A reload replaces the contents, so do not keep it across a request.
itemStr* inven::selected() {
    return selectInvenIdx_ == kNothing ? nullptr : findRow(itemData_, &itemStr::idx, selectInvenIdx_);
}

void inven::showInvenMain() {
    showWallet(panelMain_.show()["Top"], stores.mData);
    list_.show(itemData_, [this](Node& cell, const itemStr& stack) { showInvenItem(cell, stack); });
    showDetail();
}

void inven::showInvenItem(Node& cell, const itemStr& stack) const {
    cell.setName(numbered(kCellPrefix, stack.idx));
    cell["Text"].setTextId(stack.name);
    showPicture(cell["Img"], kItemPictures, stack.img);
    cell["Cnt"].setText(texts.format(ENUM_UI::COUNT, stack.cnt));
    cell["Price"].setNumber(stack.goldVal);
    cell["Select"].show(stack.idx == selectInvenIdx_);
}

void inven::updateInvenSelect(std::int64_t idx) {
    const itemStr* stack = findRow(itemData_, &itemStr::idx, idx);
    if (!stack) return;
    if (stack->cnt < 1) {
        selectInvenIdx_ = kNothing;
        return;
    }
    selectInvenIdx_ = idx;
    list_.select(numbered(kCellPrefix, idx));
    showDetail();
}

void inven::showDetail() {
    const itemStr* stack = selected();
    Node& item = showDetailPane(panelMain_["Detail"], stack != nullptr);
    if (!stack) return;
    showForSale(item, stack->name, kItemPictures, stack->img, stack->goldVal);
    item["Info1/Ex"].setTextId(stack->ex);
    item["Info1/Use"].setTextId(stack->bUse != 0 ? ENUM_UI::ITEMUSE : ENUM_UI::ITEMNONUSE);
    item["Info2/Text2"].setText(texts.format(ENUM_UI::COUNT, stack->cnt));
    setCovered(item["Btn/BtnUse"], stack->bUse == 0);
    setCovered(item["Btn/BtnSell"], stack->cnt < 1);
}

void inven::clickBtnUse() {
    if (!selected()) return;
    playClick();
    netUse();
}

void inven::netUse() {
    request("0801_item_use.php", accountForm().add("iIdx", selectInvenIdx_).add("iCnt", 1), MAIN,
            [this](const Reply& reply) { requestUse(reply); });
}

void inven::requestUse(const Reply& reply) {
    if (refused(reply)) return;
    const int value = resultValue(reply);
    stores.mData = reply["data"][0].read(kHoldingFields, stores.mData);
    itemStr* stack = selected();
    // By now the wallet has been updated, since the server accepted the use; only the count could
    // not be patched.
    if (!stack) return showError(ENUM_POPUP1::ERROR);
    stack->cnt = saturatingSub(stack->cnt, 1);
    // bUse picks the message, counting from 1: 1 gives USECOMPLETE1 and 3 gives the code two after
    // it. The sum saturates, so a huge bUse cannot overflow.
    showPopComplete(POP_USE, saturatingAdd(ENUM_POPUP1::USECOMPLETE1 - 1, stack->bUse), value, 0);
}

void inven::clickBtnSell() {
    const itemStr* stack = selected();
    if (!stack) return;
    playClick();
    setState(POP_CNT);
    picker_.open(stack->cnt);
}

// picker_ was given this method as its callback in the constructor, so the stock and the total are
// drawn anew whenever it calls back.
void inven::showInvenCnt() {
    const itemStr* stack = selected();
    Node& part = popCnt_["Select"].show(stack != nullptr);
    if (!stack) return;
    showPicture(part["Img/Pot"], kItemPictures, stack->img);
    part["Name"].setTextId(stack->name);
    part["Ex"].setTextId(stack->ex);
    part["Price"].setNumber(stack->goldVal);
    picker_.showStock(part);
    // Multiplied in 64 bits: 50000 pieces at 50000 gold make 2500000000, more than a 32-bit int
    // holds.
    popCnt_["TotalPrice"].setNumber(std::int64_t{stack->goldVal} * picker_.count());
}

void inven::clickBtnInvenCntOk() {
    if (!selected()) return;
    playClick();
    netInvenSell(picker_.count());
}

void inven::clickBtnInvenCntBack() {
    playClick();
    picker_.hide();
    setState(MAIN);
}

void inven::netInvenSell(int count) {
    // The count is captured by value, so the reply lowers the stack by the number sent, whatever
    // the picker holds by then.
    request("0802_item_sell.php", accountForm().add("iIdx", selectInvenIdx_).add("iCnt", count), MAIN,
            [this, count](const Reply& reply) { requestInvenSell(reply, count); });
}

void inven::requestInvenSell(const Reply& reply, int count) {
    if (refused(reply)) return;
    const int value = resultValue(reply);
    // A sale takes over only the gold, while a use reads all of kHoldingFields.
    reply["data"][0]["gold"].into(stores.mData.gold);
    itemStr* stack = selected();
    if (!stack) return showError(ENUM_POPUP1::ERROR);
    stack->cnt = saturatingSub(stack->cnt, count);
    showPopComplete(POP_CNT_SUCCESS, ENUM_POPUP1::SELLCOMPLETE1, count, value);
}

// The state must be one that has an onPop1 handler, or confirming the message would not reach
// confirmComplete.
void inven::showPopComplete(int state, int textCode, int val1, int val2) {
    setState(state);
    showPopUp1(ENUM_UI::NOTICE, texts.format(textCode, val1, val2));
}

void inven::confirmComplete() {
    picker_.hide();
    // While pieces remain, the patched copy will do: selling 3 of 5 leaves 2 and just redraws.
    // Selling all 5 leaves 0, so the selection goes and the list is asked for again.
    if (const itemStr* stack = selected(); stack && stack->cnt >= 1) {
        setState(beforeState);
        return showInvenMain();
    }
    selectInvenIdx_ = kNothing;
    netInven();
}

}  // namespace sixfold::inven
