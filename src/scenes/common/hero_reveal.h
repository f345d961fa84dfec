#pragma once

#include <span>
#include <string_view>

#include "scenes/common/reward.h"

namespace sixfold {

/// The full-screen announcements of new heroes. They stack, the newest on top, beside the scene's states: a
/// tap closes one, and the back key closes all of them and does nothing else (this class intercepts it). Its
/// layout piece is <hero-reveals name="heroPopView"/> of common/hero_reveal; put it after whatever it must
/// cover, which in the lobby includes common/scaffold.
class heroRevealPopUp {
public:
    heroRevealPopUp(sceneScp& scene, Node& container);
    heroRevealPopUp(const heroRevealPopUp&) = delete;
    heroRevealPopUp& operator=(const heroRevealPopUp&) = delete;

    /// Adds "Hero_<hIdx>" and plays the fanfare.
    void showPopHero(int hIdx, int hName, std::string_view hImg);

    /// One for each hero among `rewards`, under a single fanfare. Only the lobby announces a hero who has no
    /// picture.
    enum class Unpictured { Skip, Announce };
    void showHeroesOf(std::span<const Reward> rewards, Unpictured unpictured = Unpictured::Skip);

    bool bPopHero() const { return !container_.children().empty(); }
    void closeAll() { container_.destroyChildren().hide(); }

private:
    void addPopUp(int hIdx, int hName, std::string_view hImg);

    sceneScp& scene_;
    Node& container_;
};

}  // namespace sixfold
