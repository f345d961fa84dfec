#pragma once

#include <functional>

#include "engine/node.h"

namespace sixfold {

/// The topmost shown, unclipped node at or below `from` that lies under a canvas point and is `wanted`.
/// A child wins over its parent.
Node* nodeAt(Node& from, Vec2 point, const std::function<bool(const Node&)>& wanted);

/// The node that a press at this point goes to.
inline Node* pick(Node& root, Vec2 point) {
    return nodeAt(root, point, &Node::hittable);
}

/// What can be seen of a node on the canvas, after clipping.
Rect visibleRect(const Node& node);

}  // namespace sixfold
