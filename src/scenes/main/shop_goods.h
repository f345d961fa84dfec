#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenes/main/checkout.h"
#include "scenes/main/lobby.h"

namespace sixfold::main {

/// One offer of the lobby's shop.
struct cashShopData {
    static constexpr int kNoLimit = -1;

    int idx = 0;
    /// Both texts are filled with the amounts of the first two rewards.
    int name = 0;
    int ex = 0;
    int page = 0;
    int priceType = 0;
    int price = 0;
    /// Purchases left. It is only shown: the server decides.
    int bCnt = kNoLimit;
    std::string promoImg;
    RewardSlots rewards;
};

/// The shop's list and the buying from it, which the shop panel and the package events share. Whichever of
/// the two is open is told of each new list.
class ShopGoods {
public:
    /// The panel that the list is loaded for.
    struct Counter {
        int state = 0;
        std::function<void()> showList;
        std::function<void()> onRefused;
    };

    ShopGoods(Lobby& lobby, Checkout& checkout);

    void open(Counter counter);
    /// Asks for the list again, as after every purchase.
    void netCashShop();

    const std::vector<cashShopData>& rows() const { return mCashShop_; }
    bool boughtSinceOpening() const { return bought_; }

    /// Names a card "cShop_<idx>" and fills it, with its rewards in one row.
    void showCashShopNewItem(const cashShopData& goods, Node& card);
    /// Lets a tap on a card below `area` offer it for purchase.
    void relayCardTaps(Node& area);

private:
    void requestCashShop(const Reply& reply);
    std::string titleOf(const cashShopData& goods) const;

    void checkCashShopItem(int idx);
    void showPopUpNormalBuy(const cashShopData& goods);
    void netCashShopNormalBuy(int gIdx, int bType);
    void requestCashShopNormalBuy(const Reply& reply);

    Lobby& lobby_;
    Checkout& checkout_;
    Counter counter_;
    std::vector<cashShopData> mCashShop_;
    bool bought_ = false;
};

}  // namespace sixfold::main
