#pragma once

#include <memory>

namespace sixfold::unit {

class UnitScene;

/// The hero side of the unit detail: the hero panel, the slot buttons and every panel that they open.
class HeroCare {
public:
    explicit HeroCare(UnitScene& scene);
    ~HeroCare();

    /// A unit has been opened from the roster: back to the first picture, with no line being spoken.
    void reset();
    /// Fills "PanelHero" for the chosen hero.
    void showHeroDetail();

private:
    struct Panels;

    std::unique_ptr<Panels> panels_;
};

}  // namespace sixfold::unit
