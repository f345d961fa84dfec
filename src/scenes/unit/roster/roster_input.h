#pragma once

#include <optional>

#include "scenes/unit/roster/unit_list.h"
#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

/// Taps and drags on the roster. A tap opens a unit; a drag carries its portrait from one list to another,
/// and the drop either asks for a change of the starters or says why there can be none.
class RosterInput {
public:
    RosterInput(UnitScene& scene, const UnitList& list, std::function<void(int unitIdx)> toggleStarter);

private:
    void hear(Node& view, const PointerEvent& event);
    void press(Node& view, Vec2 point);
    void updateDragUnit(const PointerEvent& event);
    void updateSelUnitMain(const unitStr& unit, const Node& from, const PointerEvent& release);
    void tap(const unitStr& unit);
    void dropOnStarters(const unitStr& unit);
    void dropOnAllUnits(const unitStr& unit);

    UnitScene& scene_;
    const UnitList& list_;
    std::function<void(int)> toggleStarter_;
    Node& starters_;
    Node& reserves_;
    Node& allUnits_;
    Node& dragItem_;
    /// A copy, because the list may be replaced under the finger.
    std::optional<unitStr> held_;
};

}  // namespace sixfold::unit
