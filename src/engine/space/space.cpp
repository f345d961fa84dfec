/*
 * Places nodes in their camera's space and finds the nearest collider on a ray. Spatial nodes
 * multiply their own map onto their parent's, and other nodes pass the parent's on. toWorld()
 * climbs to the camera for one node, while castRay() carries the map down the tree.
 */
#include "engine/space/space.h"

#include <glm/geometric.hpp>

namespace sixfold {
namespace {

// Member pointers let one function serve all three axes. At 90 degrees `from` lands on `towards`,
// and `towards` on the reverse of `from`.
Affine3 turnedAbout(Vec3 Affine3::*from, Vec3 Affine3::*towards, float degrees) {
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    const Affine3 before;
    Affine3 turned;
    turned.*from = before.*from * c + before.*towards * s;
    turned.*towards = before.*towards * c - before.*from * s;
    return turned;
}

/// How far along the ray it enters the box.
std::optional<float> entryInto(const BoxCollider& box, const Affine3& boxToWorld, const Ray& ray) {
    const Vec3 start = boxToWorld.inverse(ray.origin) - box.centre;
    // A direction must not be shifted, so the origin is left out. It is not normalized again,
    // which keeps entry in world units: at scale 2, a start of -5 and heading 1 become -2.5 and
    // 0.5, and a face at -0.5 is met at 4.
    const Vec3 heading = Affine3{boxToWorld.x, boxToWorld.y, boxToWorld.z}.inverse(ray.direction);
    // Starting at 0, a ray from inside the box enters at once, and a box behind it is missed
    // because exit is negative.
    float entry = 0, exit = 1e30F;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = box.size[axis] / 2;
        if (heading[axis] == 0) {
            // A ray parallel to these two faces stays between them or never gets there.
            if (std::abs(start[axis]) > half) return std::nullopt;
            continue;
        }
        const float a = (-half - start[axis]) / heading[axis];
        const float b = (half - start[axis]) / heading[axis];
        entry = std::max(entry, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    return entry <= exit ? std::optional(entry) : std::nullopt;
}

void castBelow(const Node& parent, const Affine3& parentToWorld, const Ray& ray, RayHit& nearest) {
    for (const auto& node : parent.children()) {
        if (!node->shown()) continue;
        const Spatial* place = node->asSpatial();
        const Affine3 nodeToWorld = place ? parentToWorld * Affine3::of(*place) : parentToWorld;
        if (place && place->collider && place->collider->enabled) {
            const auto entry = entryInto(*place->collider, nodeToWorld, ray);
            // The distance starts as the ray's length, which bounds the search. On a tie the node
            // visited later wins.
            if (entry && *entry <= nearest.distance) {
                nearest = {node.get(), ray.origin + ray.direction * *entry, *entry};
            }
        }
        // Children are tried even when the ray misses their parent, but those of a hidden node are
        // not.
        castBelow(*node, nodeToWorld, ray, nearest);
    }
}

}  // namespace

Affine3 Affine3::of(const Spatial& place) {
    Affine3 map{{place.scale.x, 0, 0}, {0, place.scale.y, 0}, {0, 0, place.scale.z}};
    if (place.rotation.z != 0) map = turnedAbout(&Affine3::x, &Affine3::y, place.rotation.z) * map;
    if (place.rotation.x != 0) map = turnedAbout(&Affine3::y, &Affine3::z, place.rotation.x) * map;
    if (place.rotation.y != 0) map = turnedAbout(&Affine3::z, &Affine3::x, place.rotation.y) * map;
    // Set after the turns, so they do not swing the position about the parent's origin.
    map.origin = place.position;
    return map;
}

Vec3 Affine3::inverse(Vec3 p) const {
    const float det = glm::dot(x, glm::cross(y, z));
    // A map flattened by a zero scale has no inverse. In entryInto() start and heading both become
    // huge, exit falls to about -1 and the box is missed.
    if (det == 0) return Vec3{1e9F};
    const Vec3 d = p - origin;
    return Vec3{glm::dot(d, glm::cross(y, z)), glm::dot(d, glm::cross(z, x)), glm::dot(d, glm::cross(x, y))} /
           det;
}

Node* viewOf(const Node& node) {
    Node* above = node.parent();
    while (above && !above->asCamera()) above = above->parent();
    return above;
}

Affine3 toWorld(const Node& node) {
    // The camera's space begins below its node, so that node's own place does not count.
    if (node.asCamera() || !node.parent()) return {};
    const Affine3 above = toWorld(*node.parent());
    return node.asSpatial() ? above * Affine3::of(*node.asSpatial()) : above;
}

std::optional<Vec2> canvasPointOf(const Node& node, Vec3 local) {
    const Node* view = viewOf(node);
    if (!view) return std::nullopt;
    return view->asCamera()->toCanvas(toWorld(node)(local), view->size());
}

std::optional<RayHit> castRay(const Node& view, const Ray& ray, float length) {
    RayHit nearest{nullptr, Vec3{0}, length};
    // The direction is normalized so that distances along it are lengths; it must not be zero.
    castBelow(view, {}, {ray.origin, glm::normalize(ray.direction)}, nearest);
    return nearest.node ? std::optional(nearest) : std::nullopt;
}

}  // namespace sixfold
