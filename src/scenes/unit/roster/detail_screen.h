#pragma once

#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

class HeroCare;
class SoldierPanel;
class Tutorial;

/// The second screen of the unit scene. It loads one unit, draws its name and its row of heroes, and leaves
/// the rest of the screen to the hero panel or the soldier panel.
class DetailScreen {
public:
    DetailScreen(UnitScene& scene, HeroCare& heroes, SoldierPanel& soldiers, Tutorial& tutorial);

    void open(int unitIdx);
    void netUnitDetail();
    void showUpdateDetail();

private:
    void requestUnitDetail(const Reply& reply);
    void beginVisit();
    void showUnitDetail();
    void showUnitHero(Node& row) const;
    void showHeroSlot(Node& slot, int heroIdx) const;
    void showVacantSlot(Node& slot, int number) const;
    bool tutorialPointsAt(const heroStr& hero) const;
    void clickBtnDetailBack();

    UnitScene& scene_;
    UnitDetail& detail_;
    HeroCare& heroes_;
    SoldierPanel& soldiers_;
    Tutorial& tutorial_;
    Node& panelDetail_;
    /// From the tap on the roster until the first reply.
    bool bDetailFirst_ = false;
};

}  // namespace sixfold::unit
