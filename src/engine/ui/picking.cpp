/*
 * Finds the node under a canvas point by walking down the tree, restating the point in each node's
 * own coordinates on the way, and works out which part of a node its ancestors leave in view.
 */
#include "engine/ui/picking.h"

namespace sixfold {
namespace {

Node* search(Node& node, const Rect& rect, Vec2 local, const std::function<bool(const Node&)>& wanted) {
    const bool inside = rect.contains(local);
    if (!node.shown() || (node.look.clips && !inside)) return nullptr;
    // What stands below a camera is found by ray casts.
    if (!node.asCamera()) {
        // Children are tried last to first and the first hit ends the walk, so of two overlapping
        // siblings the later one wins.
        for (auto child = node.children().rbegin(); child != node.children().rend(); ++child) {
            Node& inner = **child;
            Node* found =
                search(inner, inner.rectIn(rect.size()), inner.toParent(rect).inverse(local), wanted);
            if (found) return found;
        }
    }
    return inside && wanted(node) ? &node : nullptr;
}

}  // namespace

Node* nodeAt(Node& from, Vec2 point, const std::function<bool(const Node&)>& wanted) {
    return search(from, from.rect(), from.toCanvas().inverse(point), wanted);
}

Rect visibleRect(const Node& node) {
    Rect rect = node.canvasRect();
    for (const Node* above = node.parent(); above; above = above->parent()) {
        if (above->look.clips || !above->parent()) rect = rect.intersection(above->canvasRect());
    }
    return rect;
}

}  // namespace sixfold
