#pragma once

#include "core/scene/list_view.h"
#include "scenes/main/shop_goods.h"

namespace sixfold::main {

/// The lobby's shop panel: the goods of one page in a list, and a tab for each page that has any.
class CashShop {
public:
    CashShop(Lobby& lobby, ShopGoods& goods);

private:
    void clickBtnCashShop();
    void clickBtnShopClose();
    void clickPage(int page);
    void leave();

    void showCashShopBase();
    void showCashShopSide();
    void showCashShop();
    Node& tab(int page) const;

    Lobby& lobby_;
    ShopGoods& goods_;
    Node& panel_;
    ListView list_;
    int cShopPage_ = 0;
};

}  // namespace sixfold::main
