#pragma once

#include <vector>

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// An arrow for each unit on the field: above it while it is in view, and at the screen's edge while it is
/// beyond. While a unit is selected, the other side's arrows also tell how it matches up against them.
class UnitPointers {
public:
    explicit UnitPointers(battle& scene);

    /// Shows the pointers, with one for every unit that has been placed.
    void setUnitPosView();
    void setUnitReinPosView(const Unit& unit);
    void updateUnitPosView();

private:
    struct Pointer {
        const Unit* unit;
        Node* node;
        bool placed = false;
    };

    void place(Pointer& pointer);
    void showSang(const Unit& pointed, Node& pointer, float turn);

    battle& scene_;
    Node& view_;
    std::vector<Pointer> pointers_;
};

}  // namespace sixfold::battle
