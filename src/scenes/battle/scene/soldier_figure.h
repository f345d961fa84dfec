#pragma once

#include "engine/node.h"
#include "scenes/battle/sim/battlefield.h"

namespace sixfold::battle {

/// One soldier on the field: his skeleton, the ring of his side and, for a hero, the portrait over his head.
class SoldierFigure {
public:
    /// `phase` is the seconds by which his idling is ahead, so that a unit does not breathe in step.
    SoldierFigure(Node& node, const Battlefield& field, const soldier& self, float phase);

    void mirror(float seconds, bool ringed, bool tappable);
    /// Flushes red for a moment.
    void flinch();

private:
    void animate(Skeleton& skeleton) const;

    const soldier& self_;
    Node &node_, &img_, &ring_;
    unsigned animationsSeen_;
    float flush_ = 0;
};

}  // namespace sixfold::battle
