/*
 * Runs two pop-ups over the player's record in the lobby's stores. A tap on stamina leads through
 * the checkout, which hands back the chosen bType, to a request whose reply the checkout settles
 * against the stamina fields. The wealth list only reads the record and sends nothing.
 */
#include "scenes/main/wealth_pop_ups.h"

#include "scenes/common/wallet.h"
#include "scenes/main/record_fields.h"

namespace sixfold::main {
namespace {

// Pairs a row of the pop-up with its counter, so one loop fills them all. Stamina is not among
// them because staminaText builds its text instead of a bare number.
constexpr std::pair<const char*, int mainstr::*> kCounters[]{
    {"Gold", &mainstr::gold},         {"RuneM", &mainstr::runeM},           {"RuneY", &mainstr::runeY},
    {"D1Pass", &mainstr::d1Pass},     {"D2Pass", &mainstr::d2Pass},         {"D3Pass", &mainstr::d3Pass},
    {"FreePass", &mainstr::freePass}, {"SkinTicket", &mainstr::skinTicket},
};

}  // namespace

StaminaPurchase::StaminaPurchase(Lobby& lobby, Checkout& checkout) : lobby_(lobby), checkout_(checkout) {
    lobby.bind("clickBtnStamina", [this] { clickBtnStamina(); });
}

void StaminaPurchase::clickBtnStamina() {
    lobby_.playClick();
    if (lobby_.stores.mData.stBuyType == PRICE_TYPE::NOT_FOR_SALE) {
        lobby_.showPopUpMsg(ENUM_POPUP1::BUYERROR20);
    } else {
        showPopUpStaminaBuy();
    }
}

void StaminaPurchase::showPopUpStaminaBuy() {
    const mainstr& player = lobby_.stores.mData;
    // Amount and price go to the display here; to the account form netStaminaBuy adds bType alone.
    checkout_.open(SCENE_STATE::STAMINA_BUY, [this](int bType) { netStaminaBuy(bType); })
        .showWealth({"Get_Stamina", ENUM_UI::STAMINA, WEALTH_ICON::STAMINA, player.stGetAmount},
                    player.stBuyType, player.stBuyNeed);
}

void StaminaPurchase::netStaminaBuy(int bType) {
    lobby_.request("0403_main_stamina_buy.php", lobby_.accountForm().add("bType", bType), SCENE_STATE::MAIN,
                   [this](const Reply& reply) { checkout_.settle(reply, staminaFields()); });
}

WealthPopUp::WealthPopUp(Lobby& lobby) : lobby_(lobby), panel_(lobby["panelPopWealth"]) {
    lobby.bind("clickBtnWealth", [this] { clickBtnWealth(); });
    lobby.bind("clickBtnWealthClose", [this] { clickBtnWealthClose(); });
    // The back key shares the button's handler, so both ways out make the click sound and reset
    // the state alike.
    lobby.onBackKey(SCENE_STATE::WEALTH, [this] { clickBtnWealthClose(); });
}

void WealthPopUp::clickBtnWealth() {
    lobby_.playClick();
    lobby_.setState(SCENE_STATE::WEALTH);
    showPopUpWealth();
}

void WealthPopUp::showPopUpWealth() {
    const mainstr& player = lobby_.stores.mData;
    const Node& rows = panel_.show()["bg"];
    rows["Stamina/Text"].setText(staminaText(player));
    for (const auto& [row, counter] : kCounters) rows[row]["Text"].setText(grouped(player.*counter));
}

void WealthPopUp::clickBtnWealthClose() {
    lobby_.playClick();
    panel_.hide();
    // beforeState is reset as well, so that WEALTH does not stay behind as the state to return to.
    lobby_.nowState = lobby_.beforeState = SCENE_STATE::MAIN;
}

}  // namespace sixfold::main
