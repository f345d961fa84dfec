/*
 * Runs a purchase from the choice of a count to the reload of the shop. showShopCnt opens the
 * picker, whose callback redraws the pop-up, and the OK button sends the shelf's id and the count.
 * An accepted purchase shows a notice, and confirmPurchase then closes everything and asks for a
 * fresh list. The shelf is not stored here but taken from ShopGoods each time, so the pick there
 * must last until the pop-up closes.
 */
#include "scenes/shop/shop_purchase.h"

#include "core/scene/widgets.h"
#include "core/text_format.h"
#include "scenes/common/pictures.h"
#include "scenes/shop/shop_scene.h"

namespace sixfold::shop {
namespace {

constexpr int kThanksLine = 4;
constexpr float kThanksSeconds = 5;

}  // namespace

// The picker gets redraw as its callback, since the total, its colour and the holdings all depend
// on the count.
ShopPurchase::ShopPurchase(shop& scene, ShopGoods& goods, ShopKeeper& keeper)
    : scene_(scene),
      goods_(goods),
      keeper_(keeper),
      popCnt_(scene["popCnt"]),
      picker_(scene, popCnt_, [this] { redraw(); }) {
    scene.bind("clickBtnShopCntOk", [this] { clickBtnShopCntOk(); });
    scene.bind("clickBtnShopCntBack", [this] { clickBtnShopCntBack(); });
    scene.onBackKey(POP_CNT, [this] { clickBtnShopCntBack(); });
    scene.onBackKey(POP_CNT_SUCCESS, [this] { scene_.clickPop1(); });
    scene.onPop1(POP_CNT_SUCCESS, [this] { confirmPurchase(); });
}

void ShopPurchase::showShopCnt(const shopStr& slot) {
    scene_.setState(POP_CNT);
    picker_.open(slot.amount);
}

void ShopPurchase::redraw() {
    // Without a picked shelf the details are hidden and the price and total are left alone, as
    // there is nothing to compute them from.
    const shopStr* slot = goods_.selected();
    Node& part = popCnt_["Select"].show(slot != nullptr);
    if (!slot) return;
    showSlot(part, *slot);

    // The price is widened before multiplying, as the product can exceed an int: 50,000 times
    // 50,000 is 2,500,000,000, above the limit of 2,147,483,647.
    const std::int64_t total = std::int64_t{slot->price} * picker_.count();
    const bool unaffordable = walletFor(*slot, scene_.stores.mData) < total;
    popCnt_["PriceImg"].setImage(kWealthIcons, priceIcon(*slot));
    popCnt_["TotalPrice"].setText(formatText(
        unaffordable ? "<color=#FF0000>{0}</color>" : "<color=#FFFFFF>{0}</color>", grouped(total)));
}

void ShopPurchase::showSlot(Node& part, const shopStr& slot) const {
    const Texts& texts = scene_.texts;
    // The same two labels serve both sorts of goods: grade and type for equipment, the holdings
    // before and after the purchase for an item.
    if (slot.isEquipment()) {
        part["TextNowCnt"].setText(texts.format(ENUM_UI::GRADETEXT, slot.grade));
        part["NowCnt"].setTextId(getEquipTypeNum(slot.type));
    } else {
        part["TextNowCnt"].setTextId(ENUM_UI::MYHAVECNT);
        // With 3 held and a count of 2 the text gets 3 and 5. The sum is done in 64 bits so that
        // large holdings cannot overflow.
        part["NowCnt"].setText(
            texts.format(ENUM_UI::CHANGECNT, slot.nowHave, std::int64_t{slot.nowHave} + picker_.count()));
    }
    showPicture(part["Img/Pot"], pictureFolder(slot), slot.img);
    part["Name"].setTextId(slot.name);
    part["Ex"].setTextId(slot.ex);
    picker_.showStock(part);
    part["Price"].setText(grouped(slot.price));
    part["PriceImg"].setImage(kWealthIcons, priceIcon(slot));
}

void ShopPurchase::clickBtnShopCntOk() {
    const shopStr* slot = goods_.selected();
    // Nothing is sent unless a shelf is still picked and the count is at least 1.
    if (!slot || picker_.count() < 1) return;
    scene_.playClick();
    netShopBuy(slot->idx, picker_.count());
}

void ShopPurchase::clickBtnShopCntBack() {
    scene_.playClick();
    picker_.hide();
    scene_.setState(MAIN);
    // The pick is dropped before the main panel is shown again, so that cells drawn from then on
    // carry no mark.
    goods_.clearSelection();
    scene_.showShopMain();
}

void ShopPurchase::netShopBuy(int sIdx, int sCnt) {
    // A refusal leaves the picker open in the main state, so that another count can be tried at once.
    scene_.request("0610_shop_buy.php", scene_.accountForm().add("sIdx", sIdx).add("sCnt", sCnt), MAIN,
                   [this](const Reply& reply) { requestShopBuy(reply); });
}

void ShopPurchase::requestShopBuy(const Reply& reply) {
    // Beyond the check for a refusal nothing is read from the reply; new stock comes with the list
    // requested in confirmPurchase.
    if (scene_.refused(reply)) return;
    scene_.setState(POP_CNT_SUCCESS);
    scene_.showPopUp1(ENUM_UI::NOTICE, ENUM_POPUP1::BUYSUCCESS);
}

void ShopPurchase::confirmPurchase() {
    // The order matters: updateShopSelect marks whatever selected() returns, so the pick has to be
    // cleared first to take the mark off the grid.
    goods_.clearSelection();
    goods_.updateShopSelect();
    picker_.hide();
    keeper_.setTalk(kThanksLine, kThanksSeconds);
    scene_.netShop();
}

}  // namespace sixfold::shop
