#pragma once

#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

/// Runs down the injuries and skill trainings of the open unit's heroes while the detail is in front. The
/// server alone ends them: shortly after the chosen hero's time is up, the detail is loaded again.
class Countdowns {
public:
    explicit Countdowns(UnitScene& scene);

private:
    void heroHealthUpdateTimer();
    void heroSkillUpdateTimer();
    /// The time that is left after this frame.
    double countDown(double seconds, int heroIdx, Node& label);

    UnitScene& scene_;
    Node& injuryTime_;
    Node& trainingTime_;
};

/// Such as "(4:30)".
std::string timeLeftText(const Texts& texts, double seconds);

}  // namespace sixfold::unit
