/*
 * Turns pointer events on the roster's three lists into one outcome per gesture. A press copies
 * the unit under the pointer into `held_`, drags move its portrait, and a release hands the copy
 * to `updateSelUnitMain`, which compares the list it came from with the one it ends on. The unit
 * list is read but not changed here; a change of the starters goes out through `toggleStarter_`.
 */
#include "scenes/unit/roster/roster_input.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "engine/ui/picking.h"
#include "engine/ui/pointer_event.h"
#include "scenes/common/pictures.h"
#include "scenes/unit/roster/roster_view.h"

namespace sixfold::unit {
namespace {

using Phase = PointerEvent::Phase;

constexpr int kStartersFull = ENUM_POPUP1::UNITERROR1;
constexpr int kLastStarter = ENUM_POPUP1::UNITERROR2;
constexpr int kReservesTakeNone = ENUM_POPUP1::UNITERROR3;
constexpr int kReserveCannotStart = ENUM_POPUP1::UNITERROR4;
constexpr int kReserveCannotLeave = ENUM_POPUP1::UNITERROR5;
constexpr int kAlreadyStarter = ENUM_POPUP1::UNITERROR6;

// The longer axis decides, so a travel of (3, -9) counts as 9, and one that just equals the
// threshold is still a tap.
bool hasMoved(const PointerEvent& event) {
    return std::max(std::abs(event.travel.x), std::abs(event.travel.y)) > globalScp::scrollSensitive;
}

}  // namespace

RosterInput::RosterInput(UnitScene& scene, const UnitList& list, std::function<void(int)> toggleStarter)
    : scene_(scene),
      list_(list),
      toggleStarter_(std::move(toggleStarter)),
      starters_(scene["panelMain/PanelLeft/Starter/SView"]),
      reserves_(scene["panelMain/PanelLeft/Reserve/RView"]),
      allUnits_(scene["panelMain/PanelRight/View"]),
      dragItem_(scene["panelMain/DragItem"]) {
    for (Node* view : {&starters_, &reserves_, &allUnits_}) {
        view->onPointer([this, view](const PointerEvent& event) { hear(*view, event); });
    }
}

void RosterInput::hear(Node& view, const PointerEvent& event) {
    if (event.phase == Phase::Press) press(view, event.canvas);
    // After a press that found no unit, drags and the release end here.
    if (!held_) return;
    if (event.phase == Phase::Drag) updateDragUnit(event);
    if (event.phase != Phase::Release && event.phase != Phase::Cancel) return;

    dragItem_.hide();
    // Emptied before the outcome runs, so the gesture is over whatever that outcome redraws or
    // requests.
    const unitStr unit = *std::exchange(held_, std::nullopt);
    if (event.phase == Phase::Release && scene_.nowState == MAIN) updateSelUnitMain(unit, view, event);
}

void RosterInput::press(Node& view, Vec2 point) {
    const Node* cell = itemAt(view, point, kUnitCell);
    // The name "Unit_12" gives 12, which `find` looks up in `unitData`; a cell whose unit is no
    // longer there holds nothing.
    const auto idx = cell ? numberAfter(kUnitCell, cell->name()) : std::nullopt;
    const unitStr* unit = idx ? list_.find(saturate(*idx)) : nullptr;
    held_ = unit ? std::optional(*unit) : std::nullopt;
}

void RosterInput::updateDragUnit(const PointerEvent& event) {
    if (!dragItem_.shown() && hasMoved(event)) {
        showPicture(dragItem_.show()["ImgPot"], kHeroPortraits, held_->hImg[0]);
    }
    dragItem_.setCanvasPosition(event.canvas);
}

// A drag that ends on its own list does nothing, which leaves `dropOnStarters` to units from the
// list of all.
void RosterInput::updateSelUnitMain(const unitStr& unit, const Node& from, const PointerEvent& release) {
    const Node* target = pick(scene_.root(), release.canvas);
    if (target == &from) {
        if (!hasMoved(release)) tap(unit);
    } else if (target == &reserves_) {
        scene_.showPopUpMsg(kReservesTakeNone);
    } else if (target == &starters_) {
        &from == &reserves_ ? scene_.showPopUpMsg(kReserveCannotStart) : dropOnStarters(unit);
    } else if (target == &allUnits_) {
        dropOnAllUnits(unit);
    }
}

void RosterInput::tap(const unitStr& unit) {
    const int tutorial = scene_.stores.nowTutoIdx;
    if (tutorial == TUTO::NONE || list_.suitsTutorial(scene_.stores.base, unit, tutorial)) {
        scene_.openDetail(unit.idx);
    } else {
        scene_.repeatRosterLine();
    }
}

void RosterInput::dropOnStarters(const unitStr& unit) {
    // Asked before the count, or a starter dropped while the places are full would get the wrong
    // message.
    if (unit.pos == UNIT_POS::STARTER) {
        scene_.showPopUpMsg(kAlreadyStarter);
    } else if (list_.starters().count >= list_.sMax) {
        scene_.showPopUpMsg(kStartersFull);
    } else {
        toggleStarter_(unit.idx);
    }
}

void RosterInput::dropOnAllUnits(const unitStr& unit) {
    if (unit.pos == UNIT_POS::RESERVE) {
        scene_.showPopUpMsg(kReserveCannotLeave);
    } else if (unit.pos == UNIT_POS::STARTER) {
        // With two starters one may leave; the one that remains may not.
        list_.starters().count <= 1 ? scene_.showPopUpMsg(kLastStarter) : toggleStarter_(unit.idx);
    }
}

}  // namespace sixfold::unit
