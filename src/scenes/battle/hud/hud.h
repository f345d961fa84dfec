#pragma once

#include "scenes/battle/sim/listener.h"

namespace sixfold::battle {

class battle;

/// The interface over the battlefield. The scene calls it at fixed points of its frame and of the fight.
class Hud {
public:
    explicit Hud(battle& scene);

    // The phases

    /// The armies stand on their tiles; the camera has arrived and the player may arrange them.
    void showArrangement();
    void showManualArrangement() {}
    /// The scene has entered START; it has entered END.
    void showStart();
    void setEndBattle(SIDE /*winner*/) {}

    // The frame

    void updateStart();
    void updateEnd() {}
    void updateTutorial() {}
    void updateDmg() {}
    void updateUIMainUnitHero() {}
    void updateUnitPosView() {}
    /// The fight stands still while a fallen hero is shown.
    bool bheroCutIn() const { return false; }
    void updateCutIn() {}
    void updateCutCoolTime() {}

    // The selection

    void updateUnitBoardUI() {}
    /// Skill banners and cut-ins make way while the player gives an order.
    void showBanners(bool /*shown*/) {}

    // The fight

    /// A value of -1 is a miss.
    void showDmg(const soldier& /*target*/, int /*val*/, bool /*cri*/) {}
    void setCutIn(const soldier& /*fallen*/) {}
    void showSkillBanner(const skill&, const hero&) {}
    void moveSkillBanner(const skill&, const BannerPose&) {}
    void removeSkillBanner(const skill&) {}
    void setUIMainUnitHero() {}
    void setUnitReinPosView(const Unit&) {}

private:
    battle& scene_;
};

}  // namespace sixfold::battle
