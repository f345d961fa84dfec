/*
 * Finds nodes by path, works out where a finger could touch them and describes them as JSON.
 * describe() calls a node tappable when obstacleTo() finds nothing in the way, and obstacleTo()
 * tests the very point that touchPoint() yields. Nodes that have a view are placed by
 * canvasPointOf(), others by their rectangle.
 */
#include "tools/drive/inspection.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/resources.h"
#include "engine/space/space.h"
#include "engine/text/label.h"
#include "engine/ui/picking.h"

namespace sixfold::drive {
namespace {

// For "Row*2" skipped starts at 2, so the third shown child whose name begins with "Row" is
// returned. "Row*" leaves it at 0 and takes the first. Hidden children do not count.
Node* findChild(Node& parent, std::string_view name) {
    const std::size_t star = name.find('*');
    if (star == std::string_view::npos) return parent.find(name);
    int skipped = 0;
    std::from_chars(name.begin() + star + 1, name.end(), skipped);
    for (const auto& child : parent.children()) {
        if (child->shown() && child->name().starts_with(name.substr(0, star)) && skipped-- == 0)
            return child.get();
    }
    return nullptr;
}

}  // namespace

Node* findNode(Node& root, std::string_view path) {
    const std::size_t slash = path.find('/');
    Node* child = findChild(root, path.substr(0, slash));
    return child && slash != std::string_view::npos ? findNode(*child, path.substr(slash + 1)) : child;
}

std::optional<Vec2> touchPoint(const Node& node) {
    if (const Node* view = viewOf(node)) {
        const Spatial* place = node.asSpatial();
        const auto point = canvasPointOf(node, place && place->collider ? place->collider->centre : Vec3{0});
        // A point outside the visible part of its view is as good as none.
        return point && visibleRect(*view).contains(*point) ? point : std::nullopt;
    }
    const Rect seen = visibleRect(node);
    return seen.empty() ? std::nullopt : std::optional(seen.centre());
}

std::string obstacleTo(Node& root, const Node& node) {
    if (!node.visible()) return "is hidden";
    const auto point = touchPoint(node);
    if (!point) return "is off the screen";
    const Node* hit = pick(root, *point);
    if (!hit) return "takes no input";
    // A hit on a descendant or an ancestor counts as reaching the node, so a label inside a button
    // passes.
    return hit->isWithin(node) || node.isWithin(*hit) ? "" : "is covered by " + hit->path();
}

void noteOverflows(Node& node, Fonts& fonts, std::set<std::string>& overflows) {
    // This leaves out the whole subtree, not just the node.
    if (!node.shown() || node.asInput()) return;
    Label* label = node.asLabel();
    if (label && label->layout(fonts, node.size()).overflows)
        overflows.insert(node.path() + ": " + label->text());
    for (const auto& child : node.children()) noteOverflows(*child, fonts, overflows);
}

nlohmann::json describe(Node& root, const Node& node) {
    Rect rect = node.canvasRect();
    // Such a node gets a rect of zero size at its point, or at 0, 0 when it has none.
    if (viewOf(node)) rect.min = rect.max = canvasPointOf(node).value_or(Vec2{0});
    nlohmann::json described{{"name", node.name()},
                             {"shown", node.shown()},
                             {"tappable", obstacleTo(root, node).empty()},
                             {"rect", {rect.min.x, rect.min.y, rect.size().x, rect.size().y}},
                             {"children", nlohmann::json::array()}};
    if (const Label* label = node.asLabel()) described["text"] = label->text();
    if (node.look.picture) described["image"] = node.look.picture->path;
    // The root stays the same all the way down, since what covers a child may lie outside its own
    // branch.
    for (const auto& child : node.children()) described["children"].push_back(describe(root, *child));
    return described;
}

}  // namespace sixfold::drive
