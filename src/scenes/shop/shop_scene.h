#pragma once

#include "core/scene/scene_scp.h"
#include "scenes/shop/shop_goods.h"
#include "scenes/shop/shop_keeper.h"
#include "scenes/shop/shop_purchase.h"
#include "scenes/shop/shop_records.h"
#include "scenes/shop/shop_refresh.h"

namespace sixfold::shop {

enum SCENE_STATE {
    MAIN,
    POP_UPDATE,
    POP_UPDATE_SUCCESS,
    POP_CNT,
    POP_CNT_SUCCESS,
    GUIDE,
    SCENELOADING,
    NETLOADING,
    POPUP_ERROR,
    POPUP_MSG
};

/// Pippa's shop: a few shelves of goods that the server fills anew on its own clock or for a fee. The player
/// picks a shelf, says how many and buys; every purchase and refresh is confirmed and the list asked for
/// again, so that no stock or balance is ever worked out on this side.
class shop final : public sceneScp {
public:
    explicit shop(SceneSetup setup);

    const ShopList& list() const { return list_; }
    /// The shelf with that id, or null.
    const shopStr* slot(std::int64_t idx) const;

    void netShop();
    /// The wallet, the title, the countdown's labels and the grid.
    void showShopMain();

private:
    void onCreate() override;
    void onResume() override;
    void requestShop(const Reply& reply);

    Node& panelMain_;
    ShopList list_;
    ShopGoods goods_;
    ShopPurchase purchase_;
    ShopRefresh refresh_;
    ShopKeeper keeper_;
};

}  // namespace sixfold::shop
