#pragma once

#include "core/reply.h"
#include "core/scene/relays.h"
#include "scenes/common/countdown.h"
#include "scenes/common/payment.h"

namespace sixfold::shop {

class shop;
class ShopGoods;
class ShopKeeper;

/// The shelves' renewal: the countdown under the grid, which reloads the list once the server has filled
/// them anew, and the pop-up that pays for an early refresh.
class ShopRefresh {
public:
    ShopRefresh(shop& scene, Node& panelMain, ShopGoods& goods, ShopKeeper& keeper);

    /// Counts from a new list's time.
    void restart(Countdown refreshTime) { refreshTime_ = refreshTime; }
    /// Writes the countdown under the grid and the label of the refresh button.
    void showTime();

private:
    void shopUpdateTimer();
    void clickBtnUpdate();
    void showShopUpdate();
    void clickBtnUpdateBack();
    void takeChoice();
    void netShopUpdate(int bType);
    void requestShopUpdate(const Reply& reply);
    void confirmRefresh();

    shop& scene_;
    Node& bottom_;
    ShopGoods& goods_;
    ShopKeeper& keeper_;
    Node& popUpdate_;
    PaymentOptions options_;
    InputLatch<int> updateOrder_;
    Countdown refreshTime_;
};

}  // namespace sixfold::shop
