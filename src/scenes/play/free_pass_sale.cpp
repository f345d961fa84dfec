/*
 * Takes a purchase from the tap through the pop-up and the request to the reply. The player's
 * record and the terms belong to others and are updated in place, so the next pop-up shows the
 * renewed offer. After that the bought callback lets the owner redraw what depends on them.
 */
#include "scenes/play/free_pass_sale.h"

#include "scenes/common/wallet.h"
#include "scenes/play/scene_state.h"

namespace sixfold::play {

FreePassSale::FreePassSale(sceneScp& scene, FreePassTerms& terms, std::function<void()> bought)
    : scene_(scene),
      terms_(terms),
      bought_(std::move(bought)),
      popUp_(scene, scene["panelPopBuy"], [this](int bType) { selectFreePassBuy(bType); }) {
    scene.bind("clickBtnFreePass", [this] { clickBtnFreePass(); });
    scene.bind("clickBtnFreePassClose", [this] { clickBtnFreePassClose(); });
}

void FreePassSale::clickBtnFreePass() {
    scene_.playClick();
    if (terms_.fpBuyType == PRICE_TYPE::NOT_FOR_SALE) return scene_.showPopUpMsg(ENUM_POPUP1::BUYERROR22);
    scene_.setState(FREEPASS_BUY);
    showPopUpFreePassBuy();
}

void FreePassSale::showPopUpFreePassBuy() {
    popUp_.showWealth({"Get_Freepass", ENUM_UI::FREEPASS, WEALTH_ICON::FREE_PASS, terms_.fpGetAmount},
                      terms_.fpBuyType, terms_.fpBuyNeed);
}

void FreePassSale::selectFreePassBuy(int bType) {
    // close() sets the scene's state, so it runs before the request and not over a state that the
    // request may set.
    close();
    netFreePassBuy(bType);
}

void FreePassSale::clickBtnFreePassClose() {
    scene_.playClick();
    close();
}

void FreePassSale::close() {
    popUp_.hide();
    scene_.setState(scene_.beforeState);
}

void FreePassSale::netFreePassBuy(int bType) {
    scene_.request("0901_play_freepass_buy.php", scene_.accountForm().add("bType", bType), DUNGEON,
                   [this](const Reply& reply) { requestFreePassBuy(reply); });
}

void FreePassSale::requestFreePassBuy(const Reply& reply) {
    // Both codes count as success. Any other refusal ends here, with record and terms as they
    // were.
    if (scene_.refused(reply, {ENUM_POPUP1::BUYOK1, ENUM_POPUP1::BUYOK2})) return;
    // Runs before sound and redraw, because it throws on an unreadable reply and a failed purchase
    // must not look paid.
    readFreePassPurchase(reply, scene_.stores.mData, terms_);
    scene_.game.effects.playEffect(EFFECT_LIST::PAYING);
    bought_();
    scene_.showPopUpMsg(reply.code());
}

}  // namespace sixfold::play
