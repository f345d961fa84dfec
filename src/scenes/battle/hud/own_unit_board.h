#pragma once

#include <vector>

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// The row of the player's units along the bottom of the screen: each with its hero, its strength and its
/// skill. A tap selects the unit or uses the skill.
class OwnUnitBoard {
public:
    explicit OwnUnitBoard(battle& scene);

    /// Builds the row anew, without the units that have retired.
    void setUIMainUnitHero();
    void updateUIMainUnitHero();

private:
    struct Entry {
        const Unit* unit;
        Node* node;
    };

    void fill(const Unit& unit, Node& entry) const;
    void battleGetUnit(const Node& entry);
    void battleGetSkill(const Node& icon);
    void updateSkillUi(const Unit& unit, Node& entry) const;

    battle& scene_;
    Node& row_;
    const float uiUnitViewPosX_;
    std::vector<Entry> entries_;
};

}  // namespace sixfold::battle
