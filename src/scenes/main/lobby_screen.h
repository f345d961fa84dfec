#pragma once

#include <functional>

#include "scenes/main/lobby.h"
#include "scenes/main/main_hero.h"
#include "scenes/main/slide_in.h"

namespace sixfold::main {

/// What the player sees when no panel is open: name and wallet, with stamina that comes back by the clock,
/// the menus with their badges, the event icons and the main hero.
class LobbyScreen {
public:
    /// `selectEvent` hears the id of a tapped event icon.
    LobbyScreen(Lobby& lobby, std::function<void(int)> selectEvent);

    void showMain();
    /// Advances the slide-in and the stamina clock.
    void update();

    SlideIn slideIn;
    MainHero hero;

private:
    void updateStamina();
    void showEvent();

    Lobby& lobby_;
    mainstr& player_;
    Node& panel_;
    std::function<void(int)> selectEvent_;
};

}  // namespace sixfold::main
