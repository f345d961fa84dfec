#pragma once

#include "scenes/main/checkout.h"
#include "scenes/main/lobby.h"

namespace sixfold::main {

/// Sells one portion of stamina, on the terms that the player's record holds.
class StaminaPurchase {
public:
    StaminaPurchase(Lobby& lobby, Checkout& checkout);

private:
    void clickBtnStamina();
    void showPopUpStaminaBuy();
    void netStaminaBuy(int bType);

    Lobby& lobby_;
    Checkout& checkout_;
};

/// Lists every counter of the player's wealth as it stands when the pop-up opens.
class WealthPopUp {
public:
    explicit WealthPopUp(Lobby& lobby);

private:
    void clickBtnWealth();
    void showPopUpWealth();
    void clickBtnWealthClose();

    Lobby& lobby_;
    Node& panel_;
};

}  // namespace sixfold::main
