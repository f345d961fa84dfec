/*
 * Counts down to the shop's next restocking and lets the player refresh early. When the time is
 * due in MAIN, the list is requested again. An early refresh goes from the pop-up through a
 * latched choice to the server, then to a notice, and confirmRefresh finally loads the new list.
 */
#include "scenes/shop/shop_refresh.h"

#include "scenes/shop/shop_scene.h"

namespace sixfold::shop {

// The option callback only posts the chosen bType; takeChoice picks it up in a POP_UPDATE frame,
// so a choice cannot be sent from another state.
ShopRefresh::ShopRefresh(shop& scene, Node& panelMain, ShopGoods& goods, ShopKeeper& keeper)
    : scene_(scene),
      bottom_(panelMain["Bottom"]),
      goods_(goods),
      keeper_(keeper),
      popUpdate_(scene["popUpdate"]),
      options_(scene, popUpdate_["Use"], kBuyCaptions, [this](int bType) { updateOrder_.post(bType); }) {
    scene.bind("clickBtnUpdate", [this] { clickBtnUpdate(); });
    scene.bind("clickBtnUpdateBack", [this] { clickBtnUpdateBack(); });
    scene.onBackKey(POP_UPDATE, [this] { clickBtnUpdateBack(); });
    scene.onBackKey(POP_UPDATE_SUCCESS, [this] { scene_.clickPop1(); });
    scene.onPop1(POP_UPDATE_SUCCESS, [this] { confirmRefresh(); });

    scene.onStateFrame(POP_UPDATE, [this] { takeChoice(); });
    // The handler runs once per frame in each state listed, so the countdown goes on behind the
    // pop-ups. A new state in which time should pass has to be added here.
    for (const int state : {MAIN, POP_UPDATE, POP_UPDATE_SUCCESS, POP_CNT, POP_CNT_SUCCESS, POPUP_MSG})
        scene.onStateFrame(state, [this] { shopUpdateTimer(); });
}

void ShopRefresh::showTime() {
    const Texts& texts = scene_.texts;
    // While the countdown runs the label shows the time left; otherwise it shows a fixed text.
    bottom_["Text"].setText(refreshTime_.running()
                                ? texts.format(ENUM_UI::SHOPTEXT, texts.getTimeString(refreshTime_.seconds()))
                                : texts.getText(ENUM_UI::UPDATE));
    bottom_["BtnOk/Text"].setTextId(ENUM_UI::UPDATE2);
}

void ShopRefresh::shopUpdateTimer() {
    refreshTime_.tick(scene_.deltaTime());
    showTime();
    // The time is counted in several states, but the reload starts only in MAIN, which keeps the
    // list from being replaced under an open pop-up.
    if (refreshTime_.due() && scene_.nowState == MAIN) {
        // The pick refers to the outgoing list, so it is dropped before the new one is requested.
        goods_.clearSelection();
        scene_.netShop();
    }
}

void ShopRefresh::clickBtnUpdate() {
    scene_.playClick();
    scene_.setState(POP_UPDATE);
    // Empties the latch, or a choice left from an earlier opening would be sent in the first frame
    // of this one.
    updateOrder_.clear();
    showShopUpdate();
}

void ShopRefresh::showShopUpdate() {
    // The offer uses the currency and price of the list on display, read at each opening.
    const ShopList& list = scene_.list();
    popUpdate_.show();
    options_.offerPriceIn(popUpdate_, list.refreshPriceType, list.refreshPrice);
}

void ShopRefresh::clickBtnUpdateBack() {
    scene_.playClick();
    popUpdate_.hide();
    scene_.setState(MAIN);
}

void ShopRefresh::takeChoice() {
    // Taking the choice also empties the latch, so one click sends one request.
    if (const auto bType = updateOrder_.take()) {
        scene_.playClick();
        netShopUpdate(*bType);
    }
}

void ShopRefresh::netShopUpdate(int bType) {
    // A refusal comes back to the open pop-up, whose options then still work.
    scene_.request("0620_shop_update.php", scene_.accountForm().add("bType", bType), POP_UPDATE,
                   [this](const Reply& reply) { requestShopUpdate(reply); });
}

void ShopRefresh::requestShopUpdate(const Reply& reply) {
    if (scene_.refused(reply)) return;
    scene_.setState(POP_UPDATE_SUCCESS);
    scene_.showPopUp1(ENUM_UI::NOTICE, ENUM_POPUP1::UPDATESUCCESS);
}

// The reply to the refresh is checked only for a refusal, so the new goods have to be fetched by
// this separate request. Her current line is closed first.
void ShopRefresh::confirmRefresh() {
    popUpdate_.hide();
    keeper_.close();
    scene_.netShop();
}

}  // namespace sixfold::shop
