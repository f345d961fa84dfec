/*
 * Fetches the shop's list and passes it to the parts that draw it. Creation, and a resume while in
 * MAIN, call netShop; its reply lands in requestShop, which replaces the list, the wallet and the
 * countdown's start before showShopMain redraws from them.
 */
#include "scenes/shop/shop_scene.h"

#include "core/numbers.h"
#include "scenes/common/wallet.h"

namespace sixfold::shop {
namespace {

constexpr SceneTable kTable{ENUM_SCENE::SHOP, "Shop", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG};

}  // namespace

// refresh_ takes keeper_ by reference although keeper_ is constructed after it, so the ShopRefresh
// constructor may bind the reference but must not use the object.
shop::shop(SceneSetup setup)
    : sceneScp(std::move(setup), kTable),
      panelMain_(root()["panelMain"]),
      goods_(*this, panelMain_, [this](const shopStr& slot) { purchase_.showShopCnt(slot); }),
      purchase_(*this, goods_, keeper_),
      refresh_(*this, panelMain_, goods_, keeper_),
      keeper_(*this, panelMain_["Cha"]) {
    onBackKey(MAIN, [this] { clickBtnBack(); });
}

const shopStr* shop::slot(std::int64_t idx) const {
    return findRow(list_.shopData, &shopStr::idx, idx);
}

void shop::onCreate() {
    loadImg();
    netShop();
}

void shop::onResume() {
    if (nowState == MAIN) netShop();
}

void shop::netShop() {
    request("0600_shop.php", accountForm(), MAIN, [this](const Reply& reply) { requestShop(reply); });
}

void shop::requestShop(const Reply& reply) {
    if (refusedToOpen(reply)) return;
    list_ = readShopList(reply, stores.mData);
    stores.mData = list_.player;
    refresh_.restart(list_.refreshTime);
    showShopMain();
}

void shop::showShopMain() {
    showWallet(panelMain_.show()["Top"], stores.mData);
    refresh_.showTime();
    goods_.showShopItem(list_.shopData);
    keeper_.show();
}

}  // namespace sixfold::shop
