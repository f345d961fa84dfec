#pragma once

namespace sixfold::unit {

class UnitScene;

/// The hero side of the unit detail: the hero panel, the slot buttons and every panel that they open.
class HeroCare {
public:
    explicit HeroCare(UnitScene& scene);

    /// A unit has been opened from the roster: back to the first picture, with no line being spoken.
    void reset();
    /// Fills "PanelHero" for the chosen hero.
    void showHeroDetail();
};

}  // namespace sixfold::unit
