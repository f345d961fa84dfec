#pragma once

#include <optional>

#include "engine/node.h"
#include "engine/space/camera.h"
#include "engine/space/spatial.h"

namespace sixfold {

/// A map of space: where the three axes and the origin go.
struct Affine3 {
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, origin{0};

    static Affine3 of(const Spatial& place);

    Vec3 turn(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    Vec3 operator()(Vec3 p) const { return origin + turn(p); }
    Vec3 operator()(Vec2 p) const { return origin + x * p.x + y * p.y; }
    Affine3 operator*(const Affine3& inner) const {
        return {turn(inner.x), turn(inner.y), turn(inner.z), (*this)(inner.origin)};
    }
    /// The point that maps to `p`.
    Vec3 inverse(Vec3 p) const;
};

struct RayHit {
    Node* node;
    Vec3 point;
    float distance;
};

/// The node with the camera that this node stands below; null for an interface node.
Node* viewOf(const Node& node);

/// From a node's own space to the world's.
Affine3 toWorld(const Node& node);

/// Where a point of a node's own space shows on the canvas; nothing when it is behind the camera.
std::optional<Vec2> canvasPointOf(const Node& node, Vec3 local = Vec3{0});

/// The nearest enabled collider of a shown node below `view` within `length` of the ray's origin.
std::optional<RayHit> castRay(const Node& view, const Ray& ray, float length);

}  // namespace sixfold
