#pragma once

#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// Offers the items that cure the chosen hero's injury. A tap on one is sent at once.
class Healing : CarePanel {
public:
    Healing(UnitScene& scene, HeroTalk& talk);

private:
    void clickBtnDetailHeal();
    void showHeroHeal(const heroStr& hero);
    void netHeroHeal(int iIdx);
    void requestHeroHeal(const Reply& reply);

    ItemRow row_;
};

}  // namespace sixfold::unit
