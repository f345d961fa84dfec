#pragma once

#include "engine/geometry.h"

namespace sixfold {

/// One step of a gesture, as the listeners of Node::onPointer hear it. Every Press is followed by a
/// Release or, when a pinch takes over, a Cancel.
struct PointerEvent {
    enum class Phase { Press, BeginDrag, Drag, Release, Cancel };

    Phase phase = Phase::Press;
    Vec2 canvas{0};
    /// In world units: the pointer, and its way since the press.
    Vec2 world{0}, travel{0};
    /// Since the last event, in canvas units.
    Vec2 step{0};
    /// The greatest `travel` of this gesture on either axis.
    float strayed = 0;
    /// The press landed on a button, which takes the tap.
    bool onButton = false;
};

}  // namespace sixfold
