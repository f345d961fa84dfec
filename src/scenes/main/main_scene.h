#pragma once

#include <optional>
#include <string>

#include "scenes/common/hero_reveal.h"
#include "scenes/main/account_panels.h"
#include "scenes/main/attendance_board.h"
#include "scenes/main/cash_shop.h"
#include "scenes/main/lobby_load.h"
#include "scenes/main/lobby_screen.h"
#include "scenes/main/package_event.h"
#include "scenes/main/post_box.h"
#include "scenes/main/settings_panel.h"
#include "scenes/main/wealth_pop_ups.h"

namespace sixfold::main {

/// The lobby, the hub between all other scenes. It wires its panels together, and itself serves the buttons
/// that leave, the question before quitting and the push messages.
class MainScene final : public Lobby {
public:
    explicit MainScene(SceneSetup setup);

    void netMain() override { load_.netMain(); }
    void showMain() override { screen_.showMain(); }
    void showPopHeroes(std::span<const Reward> received) override;

private:
    void onCreate() override;
    void onFrame() override;
    void onResume() override;

    void bindSceneButtons();
    void clickBtnExit();
    void findEvent(int idx);
    void checkFcmMsg();
    void confirmMessage();

    LobbyScreen screen_{*this, [this](int idx) { findEvent(idx); }};
    AttendanceBoard board_{*this};
    LobbyLoad load_{*this, board_};
    PostBox post_{*this};
    Checkout checkout_{*this};
    ShopGoods goods_{*this, checkout_};
    CashShop shop_{*this, goods_};
    PackageEvent package_{*this, goods_};
    StaminaPurchase stamina_{*this, checkout_};
    WealthPopUp wealth_{*this};
    SettingsPanel settings_{*this};
    AccountPanels account_{*this};
    heroRevealPopUp heroes_{*this, root()["heroPopView"]};
    /// The push message that the pop-up shows.
    std::optional<std::string> shownPush_;
};

}  // namespace sixfold::main
