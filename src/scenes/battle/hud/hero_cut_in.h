#pragma once

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// The large picture of a hero who has just fallen. It slides in from the hero's own side, turns battle-worn,
/// shakes and slides away. Only one plays at a time, and a hero who falls meanwhile, or soon after, gets
/// none.
class HeroCutIn {
public:
    explicit HeroCutIn(battle& scene);

    void setCutIn(const soldier& fallen);
    bool playing() const { return static_cast<bool>(picture_); }
    void updateCutIn();
    void updateCutCoolTime();

private:
    enum class Step { SlideIn, Hold, Swap, Shake, SlideOut, Remove };

    void nextStep();
    void place(Vec2 ownSidePosition);
    void flicker();

    battle& scene_;
    Node& view_;
    NodeRef picture_;
    SIDE side_ = SIDE::NONE;
    Step step_ = Step::SlideIn;
    float timer_ = 0;
    float coolDown_ = 0;
    float hitEffectTimer_ = 0;
    int hitEffectCnt_ = 0;
};

}  // namespace sixfold::battle
