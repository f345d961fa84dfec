#pragma once

#include "scenes/main/shop_goods.h"

namespace sixfold::main {

/// An event that offers up to three of the shop's goods side by side, in a panel as wide as they need.
class PackageEvent {
public:
    PackageEvent(Lobby& lobby, ShopGoods& goods);

    void open(const eventData& event);

private:
    void showPackageEvent();
    void showPackageEventBase(Vec2 cards);
    void showCard(const cashShopData& goods, Node& card);
    void clickBtnPackageClose();

    Lobby& lobby_;
    ShopGoods& goods_;
    Node& panel_;
    Node& ui_;
    eventData event_;
};

}  // namespace sixfold::main
