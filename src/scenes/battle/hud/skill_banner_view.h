#pragma once

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// Draws the strips that announce a skill: the hero, the skill's name and its level. The simulation keeps
/// their time and says where they stand.
class SkillBannerView {
public:
    explicit SkillBannerView(battle& scene);

    void add(const skill& used, const hero& owner);
    void move(const skill& used, const BannerPose& pose);
    void remove(const skill& used);

private:
    Node* bannerOf(const skill& used) const;

    battle& scene_;
    Node& view_;
};

}  // namespace sixfold::battle
