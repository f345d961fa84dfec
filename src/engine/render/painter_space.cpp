/*
 * Paints what stands below a camera. gather first walks the tree and notes the drawable nodes with
 * their world placement, tint, layer and depth; paintSpace then sorts these and draws them in that
 * order, which decides what covers what. Points go through the projection and then through the
 * camera node's pen to the screen.
 */
#include <glm/geometric.hpp>
#include <tuple>

#include "engine/render/painter.h"

namespace sixfold {

void Painter::paintSpace(const Node& view, const Pen& pen) {
    const Projection project(*view.asCamera(), view.size());
    standing_.clear();
    gather(view, {.tint = pen.tint}, project);
    // Lower layers come first whatever their depth. Within a layer the farthest comes first, and
    // at equal depth the order of the tree decides.
    std::ranges::sort(standing_, {},
                      [](const Standing& s) { return std::tuple(s.layer, -s.depth, s.order); });

    for (const Standing& standing : standing_) {
        const Node& node = *standing.node;
        Pen own = pen;
        own.tint = standing.tint * node.look.color;
        if (node.look.picture || node.look.filled) paintStandingPicture(standing, project, own);
        if (node.skeletonAtlas() && standing.depth > Camera::kNearPlane) {
            paintSkeleton(node, own,
                          [&](Vec2 point) { return pen.toPixels(project(standing.toWorld(point))); });
        }
    }
}

void Painter::gather(const Node& parent, const Standing& above, const Projection& project) {
    for (const auto& node : parent.children()) {
        const Look& look = node->look;
        if (!node->shown() || look.opacity <= 0) continue;
        Standing standing = above;
        standing.node = node.get();
        // Opacity passes on to the children, but look.color does not: paintSpace applies it to the
        // node alone.
        standing.tint.a = static_cast<std::uint8_t>(above.tint.a * look.opacity);
        // A node that is not spatial keeps its parent's placement and layer; a spatial one without
        // a layer of its own also takes the parent's.
        if (const Spatial* place = node->asSpatial()) {
            standing.toWorld = above.toWorld * Affine3::of(*place);
            standing.layer = place->layer.value_or(above.layer);
        }
        if (look.spin != 0 || look.pulse != 0 || look.bob != 0) {
            const Affine motion = idleMotion(look);
            // The flat motion acts in the node's own plane and leaves z alone. Children inherit it
            // with toWorld.
            standing.toWorld =
                standing.toWorld * Affine3{{motion.x, 0}, {motion.y, 0}, {0, 0, 1}, {motion.origin, 0}};
        }
        standing.depth = project.depthOf(standing.toWorld.origin);
        standing.order = standing_.size();
        if (look.picture || look.filled || node->skeletonAtlas()) standing_.push_back(standing);
        gather(*node, standing, project);
    }
}

void Painter::paintStandingPicture(const Standing& standing, const Projection& project, const Pen& pen) {
    const Node& node = *standing.node;
    const Rect rect = node.rectIn({0, 0});
    // SDL stretches a texture flatly over a triangle, so more cells follow the perspective more
    // closely: a mesh of 4 gives 16 cells with sides of 0.25.
    const int cells = node.asSpatial() ? std::max(node.asSpatial()->mesh, 1) : 1;
    const auto worldAt = [&](Vec2 uv) {
        return standing.toWorld(rect.min + Vec2{uv.x, 1 - uv.y} * rect.size());
    };

    const auto quadOf = [&](const Rect& uv) -> std::optional<Quad> {
        Quad quad{uv.min, Vec2{uv.max.x, uv.min.y}, uv.max, Vec2{uv.min.x, uv.max.y}};
        for (Vec2& corner : quad) {
            const Vec3 world = worldAt(corner);
            // One corner before the near plane drops the whole cell, while its neighbours may
            // still be drawn.
            if (project.depthOf(world) < Camera::kNearPlane) return std::nullopt;
            corner = pen.toPixels(project(world));
        }
        Rect bounds{quad[0], quad[0]};
        for (const Vec2 corner : quad) bounds.include(corner);
        return bounds.intersection({{0, 0}, screen_.pixels}).empty() ? std::nullopt : std::optional(quad);
    };

    // A picture's material waits for the first visible cell, so one that is out of view is not
    // requested from the cache.
    std::optional<DrawList::Material> material;
    if (!node.look.picture) material = {.clip = pen.clip};
    const float side = 1.F / static_cast<float>(cells);
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const Rect uv{Vec2(column, row) * side, Vec2(column + 1, row + 1) * side};
            const auto quad = quadOf(uv);
            if (!quad) continue;
            if (!material) {
                // A meshed picture comes close to the eye somewhere, so it is never halved.
                const float shrink =
                    cells > 1 ? 1 : node.imageSize().x / glm::distance((*quad)[0], (*quad)[1]);
                material = materialOf(*node.look.picture, shrink, node.look, pen);
                if (!material->texture) return;
            }
            list_.add(*material, *quad, uv, pen.tint);
        }
    }
}

}  // namespace sixfold
