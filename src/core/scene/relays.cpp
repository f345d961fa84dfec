/*
 * Turns pointer events on an area into taps and holds on the nodes inside it that carry a name
 * prefix. Both relays find their node through itemAt, and both use withinTap to tell a press from
 * a scroll.
 */
#include "core/scene/relays.h"

#include "core/scene/widgets.h"
#include "engine/ui/input.h"
#include "engine/ui/picking.h"

namespace sixfold {
namespace {

using Phase = PointerEvent::Phase;

bool withinTap(const PointerEvent& event) {
    // Each axis is measured alone, so a diagonal gesture may travel somewhat further than the
    // tolerance.
    return std::max(std::abs(event.travel.x), std::abs(event.travel.y)) <= Input::kTapTolerance;
}

}  // namespace

Node* itemAt(Node& area, Vec2 point, std::string_view prefix) {
    Node* root = &area;
    while (root->parent()) root = root->parent();
    // Picking starts at the root, because a search within the area alone would miss a panel that
    // covers it.
    const Node* hit = pick(*root, point);
    if (!hit || !hit->isWithin(area)) return nullptr;
    return nodeAt(area, point, [&](const Node& node) { return node.name().starts_with(prefix); });
}

void relayTaps(Node& area, std::string prefix, std::function<void(std::int64_t)> select) {
    area.onPointer(
        [&area, prefix = std::move(prefix), select = std::move(select)](const PointerEvent& event) {
            if (event.phase != Phase::Release || event.onButton || !withinTap(event)) return;
            const Node* item = itemAt(area, event.canvas, prefix);
            if (const auto number = item ? numberAfter(prefix, item->name()) : std::nullopt) select(*number);
        });
}

void relayHolds(Node& area, std::string prefix, std::function<void(Node&)> hold,
                std::function<void()> letGo) {
    // The handler cannot change a plain captured bool, as its lambda is not mutable. The shared
    // pointer also gives copies of the handler one common flag.
    area.onPointer([&area, prefix = std::move(prefix), hold = std::move(hold), letGo = std::move(letGo),
                    held = std::make_shared<bool>(false)](const PointerEvent& event) {
        if (event.phase == Phase::Press) {
            Node* item = itemAt(area, event.canvas, prefix);
            *held = item != nullptr;
            if (item) hold(*item);
        } else if (event.phase == Phase::Release || event.phase == Phase::Cancel || !withinTap(event)) {
            // The flag is cleared before the call, so a release that follows a scroll does not
            // call letGo again.
            if (std::exchange(*held, false)) letGo();
        }
    });
}

}  // namespace sixfold
