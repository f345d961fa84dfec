#pragma once

#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// The sheet of the chosen hero: stats, affection, injury, skill, equipment and the state of the buttons.
/// Of those buttons it handles only the one that makes this hero the face of the lobby.
class HeroPanel : CarePanel {
public:
    HeroPanel(UnitScene& scene, HeroTalk& talk);

    void show(const heroStr& hero);

private:
    void showStats(const heroStr& hero);
    void showAffection(const heroStr& hero);
    void showInjury(const heroStr& hero);
    void showSkill(const skillStr* skill);
    void showEquipment(const heroStr& hero);
    void showButtons(const heroStr& hero, const skillStr* skill);

    void clickBtnDetailMainHero();
    void netHeroMain();
    void requestHeroMain(const Reply& reply);
};

}  // namespace sixfold::unit
