#pragma once

#include "scenes/main/lobby.h"

namespace sixfold::main {

/// Brings the lobby's four edge panels in when the scene opens. They move evenly on the game clock, which
/// starts fast and slows to normal, so that they seem to brake. The event icons appear when they have
/// arrived.
class SlideIn {
public:
    explicit SlideIn(Lobby& lobby) : lobby_(lobby), panelMain_(lobby["panelMain"]) {}

    void initMainAni();
    /// The hero's panel takes part only when there is a hero to show.
    void updateMainAction(bool showHero);

private:
    void place(float share, bool showHero);

    Lobby& lobby_;
    Node& panelMain_;
    float actionTimer_ = 0;
};

}  // namespace sixfold::main
