#pragma once

#include <string>

#include "scenes/main/lobby.h"

namespace sixfold::main {

/// The settings: the two volumes, a coupon, a new name and a letter to support. Its account buttons are
/// served by AccountPanels.
class SettingsPanel {
public:
    explicit SettingsPanel(Lobby& lobby);

private:
    void clickBtnConfig();
    void showConfig();
    void clickBtnConfigClose();

    /// One level up or down, wrapping around.
    void changeBgm(int step);
    void changeEffect(int step);

    void clickBtnCoupon();
    void netCoupon(const std::string& coupon);
    void requestCoupon(const Reply& reply);

    void clickBtnChangeName();
    void netChangeName(const std::string& newName);
    void requestChangeName(const Reply& reply, const std::string& newName);
    void showName();

    void clickBtnMail();

    Lobby& lobby_;
    Game& game_;
    Node& panel_;
    Node& ui_;
    Node& inputCoupon_;
    Node& inputName_;
    int setSound_ = 0;
    int setEffect_ = 0;
};

}  // namespace sixfold::main
