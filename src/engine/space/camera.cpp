/*
 * Converts between canvas points and world points or rays, with Camera's methods building a
 * Projection for each call.
 */
#include "engine/space/camera.h"

#include <glm/geometric.hpp>

namespace sixfold {

Ray Camera::rayThrough(Vec2 canvas, Vec2 view) const {
    return Projection(*this, view).rayThrough(canvas);
}

std::optional<Vec2> Camera::toCanvas(Vec3 world, Vec2 view) const {
    const Projection project(*this, view);
    if (project.depthOf(world) < kNearPlane) return std::nullopt;
    return project(world);
}

// focus_ is canvas units per world unit, at depth 1 in perspective: a view 1080 high with
// orthographicSize 5 gives 540 / 5 = 108. forward_ is made from up_, which must stay declared
// before it.
Projection::Projection(const Camera& camera, Vec2 view)
    : eye_(camera.position),
      up_(0, std::cos(camera.pitch * kRadiansPerDegree), std::sin(camera.pitch * kRadiansPerDegree)),
      forward_(0, -up_.z, up_.y),
      focus_(view.y / 2 /
             (camera.orthographic ? camera.orthographicSize
                                  : std::tan(camera.fieldOfView * kRadiansPerDegree / 2))),
      orthographic_(camera.orthographic) {}

Ray Projection::rayThrough(Vec2 canvas) const {
    const Vec3 aside = (Vec3{canvas.x, 0, 0} + up_ * canvas.y) / focus_;
    if (orthographic_) return {eye_ + aside, forward_};
    return {eye_, glm::normalize(forward_ + aside)};
}

}  // namespace sixfold
