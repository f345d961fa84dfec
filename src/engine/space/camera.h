#pragma once

#include <optional>

#include "engine/geometry.h"

namespace sixfold {

struct Ray {
    Vec3 origin, direction;
};

/// Looks along z, tilted down by `pitch`, at the nodes below its own node and shows them on the whole
/// canvas, whose size is the `view` of its operations.
struct Camera {
    static constexpr float kNearPlane = 0.3F;

    Vec3 position{0};
    float pitch = 0;         ///< degrees
    float fieldOfView = 60;  ///< degrees, from the bottom of the view to its top
    bool orthographic = false;
    float orthographicSize = 5;  ///< half the view's height

    Ray rayThrough(Vec2 canvas, Vec2 view) const;
    /// Nothing for a point behind the camera.
    std::optional<Vec2> toCanvas(Vec3 world, Vec2 view) const;
};

/// A camera's arithmetic, worked out once for many points.
class Projection {
public:
    Projection(const Camera& camera, Vec2 view);

    float depthOf(Vec3 world) const { return along(forward_, world); }
    /// For a point that is at least kNearPlane deep.
    Vec2 operator()(Vec3 world) const {
        return Vec2{world.x - eye_.x, along(up_, world)} * (orthographic_ ? focus_ : focus_ / depthOf(world));
    }
    Ray rayThrough(Vec2 canvas) const;

private:
    float along(Vec3 axis, Vec3 world) const {
        return axis.y * (world.y - eye_.y) + axis.z * (world.z - eye_.z);
    }

    Vec3 eye_, up_, forward_;
    float focus_;
    bool orthographic_;
};

}  // namespace sixfold
