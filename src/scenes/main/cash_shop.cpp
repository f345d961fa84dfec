/*
 * Shows the shop's goods one page at a time, with a tab for each page that occurs among them.
 * Opening draws the panel without goods or tabs and hands ShopGoods two callbacks, one that draws
 * the page and one that leaves the shop. Each drawing starts again from goods_.rows() and
 * cShopPage_, so a change of page needs no request of its own.
 */
#include "scenes/main/cash_shop.h"

#include "core/scene/widgets.h"
#include "scenes/common/wallet.h"

namespace sixfold::main {
namespace {

constexpr int kPages = 4;
constexpr float kFirstTabY = 320, kTabSpacing = 125;
constexpr Color kChosenTab{255, 255, 0, 255}, kOtherTab{250, 225, 120, 125};

}  // namespace

CashShop::CashShop(Lobby& lobby, ShopGoods& goods)
    : lobby_(lobby),
      goods_(goods),
      panel_(lobby["panelCashShop"]),
      list_(panel_["Ui/View"], lobby.prototype("cashShopItem")) {
    relayRewardCards(panel_["Ui"], panel_["Ui"], "Attach_", restingPlace);
    lobby.bind("clickBtnCashShop", [this] { clickBtnCashShop(); });
    lobby.bind("clickBtnShopClose", [this] { clickBtnShopClose(); });
    // Pages count from 0 but the buttons from 1: clickBtnCashShop1 opens page 0. tab() shifts its
    // node names in the same way.
    for (int page = 0; page < kPages; ++page) {
        lobby.bind(numbered("clickBtnCashShop", page + 1), [this, page] { clickPage(page); });
    }
    lobby.onBackKey(SCENE_STATE::CASHSHOP, [this] { clickBtnShopClose(); });
    goods.relayCardTaps(list_.view());
}

void CashShop::clickBtnCashShop() {
    lobby_.playClick();
    lobby_.game.music.playBgm(BGM_LIST::STORE);
    cShopPage_ = 0;
    showCashShopBase();
    goods_.open({SCENE_STATE::CASHSHOP, [this] { showCashShop(); }, [this] { leave(); }});
}

void CashShop::clickBtnShopClose() {
    lobby_.playClick();
    leave();
    // leave() is also the callback given to ShopGoods and sets no state, so the button does it
    // here.
    lobby_.setState(SCENE_STATE::MAIN);
    if (goods_.boughtSinceOpening()) lobby_.netMain();
}

void CashShop::leave() {
    putAwayRewardCard(panel_["Ui"]);
    panel_.hide();
    lobby_.game.music.playBgm(BGM_LIST::MAIN);
}

void CashShop::clickPage(int page) {
    // A tap on the open page's tab keeps the list where it was scrolled.
    if (page == cShopPage_) return;
    lobby_.playClick();
    cShopPage_ = page;
    list_.scroll().scrollToStart();
    showCashShop();
}

void CashShop::showCashShopBase() {
    panel_.show();
    showWallet(panel_["Wallet"], lobby_.stores.mData);
    list_.clear();
    list_.scroll().scrollToStart();
    for (int page = 0; page < kPages; ++page) tab(page).hide();
}

void CashShop::showCashShopSide() {
    for (int page = 0; page < kPages; ++page) {
        tab(page).hide()["On"].show(page == cShopPage_);
        tab(page)["Text"].setColor(page == cShopPage_ ? kChosenTab : kOtherTab);
    }
    // The tabs stand in the order in which their pages first occur.
    float y = kFirstTabY;
    for (const cashShopData& goods : goods_.rows()) {
        // All tabs were hidden above, so one that shows already has its place. Goods of pages 2,
        // 0, 2 put page 2 at 320 and page 0 at 195.
        if (goods.page < 0 || goods.page >= kPages || tab(goods.page).shown()) continue;
        tab(goods.page).show().setPosition({0, y});
        y -= kTabSpacing;
    }
}

void CashShop::showCashShop() {
    showWallet(panel_["Wallet"], lobby_.stores.mData);
    showCashShopSide();
    // These pointers are good only while the rows they lead to stay in place.
    std::vector<const cashShopData*> page;
    for (const cashShopData& goods : goods_.rows()) {
        if (goods.page == cShopPage_) page.push_back(&goods);
    }
    list_.show(page,
               [this](Node& card, const cashShopData* goods) { goods_.showCashShopNewItem(*goods, card); });
}

Node& CashShop::tab(int page) const {
    return panel_[numbered("Ui/Side/Menu", page + 1)];
}

}  // namespace sixfold::main
