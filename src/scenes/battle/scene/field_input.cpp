/*
 * Casts a ray for a still release on the field and sorts what it hits, by the node's name, into a
 * latch; drags go straight to the camera. Unit taps from the field and the board share one gate. A
 * tapped soldier takes two steps: his number waits in checkSol until passOnSoldierTap turns it
 * into a tap on his unit.
 */
#include "scenes/battle/scene/field_input.h"

#include "core/scene/widgets.h"
#include "engine/space/space.h"
#include "engine/ui/pointer_event.h"
#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {
namespace {

constexpr float kTapTolerance = 0.1F;
constexpr float kPickLength = 500;

}  // namespace

FieldInput::FieldInput(battle& scene) : scene_(scene), fieldObj_(scene["fieldObj"]) {
    fieldObj_.onPointer([this](const PointerEvent& event) {
        if (event.phase == PointerEvent::Phase::Drag) scene_.camera.dragCamera(event.travel);
        // Both axes must end within 0.1 of the start: a travel of 0.05 is a tap, one of 0.3 was a
        // pan and must give no order.
        const bool still =
            std::abs(event.travel.x) <= kTapTolerance && std::abs(event.travel.y) <= kTapTolerance;
        if (event.phase == PointerEvent::Phase::Release && still && scene_.takesOrders()) tap(event.canvas);
    });
}

void FieldInput::tap(Vec2 canvas) {
    const auto hit = castRay(fieldObj_, fieldObj_.camera().rayThrough(canvas, fieldObj_.size()), kPickLength);
    if (!hit) return;
    const std::string& name = hit->node->name();
    if (const auto tile = numberAfter("Tile_", name)) {
        checkTile.post(*tile);
    } else if (const auto unit = numberAfter("Unit_", name)) {
        selUnit(*unit);
    } else if (const auto tapped = numberAfter("Sol_", name)) {
        if (takesUnitTap()) checkSol.post(*tapped);
    } else if (name == "BattleArea") {
        // The hit is in world space, while the field's points lie in the stage's.
        const Vec3 point = toWorld(scene_.view.stage()).inverse(hit->point);
        checkPos.post({point.x, point.z});
    } else {
        if (scene_.nowState == SCENE_STATE::ARRANGEMENT) selUnit(kNobody);
        strayTap_ = true;
    }
}

// The first unit tap stands until it is taken; later ones are dropped meanwhile.
bool FieldInput::takesUnitTap() const {
    return scene_.takesOrders() && !checkUnit.raised() && !checkUIUnit.raised();
}

void FieldInput::selUnit(std::int64_t idx) {
    if (takesUnitTap()) checkUnit.post(idx);
}

void FieldInput::selUIUnit(std::int64_t idx) {
    if (takesUnitTap()) checkUIUnit.post(idx);
}

void FieldInput::selUISkill(std::int64_t idx) {
    if (scene_.nowState == SCENE_STATE::FIGHT) checkSkill.post(idx);
}

void FieldInput::passOnSoldierTap() {
    if (const auto slot = checkSol.take()) checkUnit.post(scene_.field.gSoldier[*slot].uIdx);
}

void FieldInput::answerStrayTap() {
    // The flag is cleared even when no notice fits, so an old tap is not answered in a later
    // state.
    if (!std::exchange(strayTap_, false)) return;
    const bool selecting = scene_.selectedUnit() != nullptr;
    if (scene_.nowState == SCENE_STATE::ARRANGEMENT) {
        scene_.notice.setNotice(selecting ? NOTICE::ARR_NOTMOVE : NOTICE::ARR_START);
    } else if (scene_.nowState == SCENE_STATE::FIGHT && selecting) {
        scene_.notice.setNotice(NOTICE::FIGHT_OUTAREA);
    }
}

}  // namespace sixfold::battle
