#pragma once

#include <optional>

#include "engine/geometry.h"

namespace sixfold {

/// A box that rays can hit, in its node's own space.
struct BoxCollider {
    Vec3 size{1}, centre{0};
    bool enabled = true;
};

/// The place of a node below a camera: x runs right, y up and z away from the viewer. The node's picture or
/// skeleton lies in its own x-y plane, the picture with the node's size and pivot.
struct Spatial {
    Vec3 position{0};
    Vec3 rotation{0};  ///< degrees, applied about z, then x, then y; (90, 0, 0) lays a picture on the ground
    Vec3 scale{1};
    std::optional<BoxCollider> collider;

    /// Lower layers draw first, and within a layer the farther nodes. Without one the parent's holds.
    std::optional<int> layer;
    /// A large picture is cut into this many cells a side, to look right in perspective.
    int mesh = 1;
};

}  // namespace sixfold
