#pragma once

#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// The chosen hero's illustration, the switch between its two pictures, and the arrows that step through
/// the hero's skins. A skin that the player does not own can be tried on, and shows in shadow.
class Wardrobe : CarePanel {
public:
    Wardrobe(UnitScene& scene, HeroTalk& talk);

    void reset() { nowChaImg_ = 0; }
    void show(const heroStr& hero);

private:
    void showFigure(const heroStr& hero);
    void clickBtnDetailImgChange();

    bool checkHeroSkin(int hIdx, int num) const { return findSkin(detail_, hIdx, num) != nullptr; }
    void stepSkin(int step);
    void netHeroSkin(int hIdx, int skinNum);
    void requestHeroSkin(const Reply& reply, int skinNum);

    /// 1 for the second picture. It lasts from hero to hero.
    int nowChaImg_ = 0;
};

}  // namespace sixfold::unit
