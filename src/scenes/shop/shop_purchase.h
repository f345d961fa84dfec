#pragma once

#include "core/reply.h"
#include "scenes/common/count_picker.h"
#include "scenes/shop/shop_records.h"

namespace sixfold::shop {

class shop;
class ShopGoods;
class ShopKeeper;

/// The pop-up that asks how many pieces of the picked shelf to buy, and the purchase. The server alone
/// judges whether the wallet covers it; the total only turns red when it does not seem to.
class ShopPurchase {
public:
    ShopPurchase(shop& scene, ShopGoods& goods, ShopKeeper& keeper);

    /// Opens the pop-up for a shelf with a count of 1.
    void showShopCnt(const shopStr& slot);

private:
    void redraw();
    void showSlot(Node& part, const shopStr& slot) const;
    void clickBtnShopCntOk();
    void clickBtnShopCntBack();
    void netShopBuy(int sIdx, int sCnt);
    void requestShopBuy(const Reply& reply);
    void confirmPurchase();

    shop& scene_;
    ShopGoods& goods_;
    ShopKeeper& keeper_;
    Node& popCnt_;
    CountPicker picker_;
};

}  // namespace sixfold::shop
