/*
 * Empties the input latches and turns each tap into a selection, an order or a skill. The
 * selection links one tap to the next: the first picks an own unit, the second names its target or
 * goal and ends the selection, whether or not the order was accepted. Own units tapped on the
 * field or on the board meet in tapOwnUnit.
 */
#include "scenes/battle/scene/fight_orders.h"

#include "scenes/battle/scene/battle.h"
#include "scenes/battle/sim/orders.h"
#include "scenes/battle/sim/skills.h"

namespace sixfold::battle {
namespace {

using namespace tutorial_step;

// The two units of the tutorial's first skirmish.
constexpr std::int64_t kPupil = 0, kSparringPartner = 2;

// A tap on the field selects an own unit whatever its state; one on the board only a unit in the fight.
void tapOwnUnit(battle& scene, Unit& unit, bool onBoard) {
    if (onBoard && !checkThisUnitInField(unit)) return;
    // Read before selectFieldUnit changes it: the old selection decides between deselecting,
    // switching and a first pick.
    const Unit* before = scene.selectedUnit();
    if (before == &unit) {
        scene.playClick();
        return scene.deselect();
    }
    scene.game.effects.playEffect(EFFECT_LIST::UNIT_CLICK);
    scene.selectFieldUnit(unit);
    if (onBoard) scene.setCameraWork(unit.at);
    // Switching from one own unit to another leaves the notice and the tutorial as they are.
    if (before) return;
    scene.notice.delNotice();
    if (unit.idx != kPupil) return;
    for (const int step : {kSelectToAttack, kSelectToWalk}) scene.field.passTutorialStep(step);
}

void confirmOrder(battle& scene, Point goal) {
    scene.view.showEffect(Effect::GoalMark, {goal.x, 0, goal.z});
    scene.playClick();
}

void tapUnit(battle& scene, std::int64_t idx) {
    Battlefield& field = scene.field;
    Unit* unit = field.findUnit(idx);
    Unit* selected = scene.selectedUnit();
    if (unit && unit->own()) {
        tapOwnUnit(scene, *unit, false);
    } else if (selected) {
        // A missing unit, as for kNobody, or a refused attack shows no mark but still deselects.
        if (unit && orderAttack(field, *selected, *unit)) {
            confirmOrder(scene, unit->pos());
            scene.view.showEffectUnit(Effect::TargetMark, *unit);
        }
        scene.deselect();
    }
    // This looks at the target the first unit now has, not at the tap, so an attack on another
    // enemy does not pass the step.
    if (field.tutorialAwaits(kAttack) && field.gUnit.front().bTargetUnit == kSparringPartner)
        field.passTutorialStep(kAttack);
}

void tapBoard(battle& scene, std::int64_t idx) {
    if (Unit* unit = scene.field.findUnit(idx); unit && unit->own()) tapOwnUnit(scene, *unit, true);
}

void tapGround(battle& scene, Point goal) {
    // Steps are compared by order, so the tutorial's constants must keep ascending.
    if (scene.field.tutorial() && scene.field.tutoNum <= kSelectToWalk) return;
    Unit* selected = scene.selectedUnit();
    if (!selected) return scene.notice.setNotice(NOTICE::FIGHT_SELECTUNIT);
    if (orderWalk(scene.field, *selected, goal)) confirmOrder(scene, goal);
    scene.deselect();
    scene.notice.delNotice();
}

void tapSkill(Battlefield& field, std::int64_t idx) {
    if (field.tutorial() && (field.tutoNum < kUseSkill || field.tutoCorrect)) return;
    if (Unit* unit = field.findUnit(idx)) activeSkill(field, *unit);
}

void refuseOrders(battle& scene) {
    FieldInput& input = scene.input;
    bool tapped = input.checkPos.take().has_value();
    // Unlike ||, |= does not stop at the first tap found, so every latch is emptied and no refused
    // tap acts later, when auto battle is off.
    for (auto* latch : {&input.checkUnit, &input.checkUIUnit, &input.checkSol})
        tapped |= latch->take().has_value();
    if (tapped) scene.notice.setNotice(NOTICE::FIGHT_NOWAUTO);
}

}  // namespace

void checkFightUpdate(battle& scene) {
    FieldInput& input = scene.input;
    const BattleOptions& options = scene.field.options;
    if (!options.setAuto || scene.gamePause) {
        if (const auto idx = input.checkUnit.take()) tapUnit(scene, *idx);
        if (const auto idx = input.checkUIUnit.take()) tapBoard(scene, *idx);
        if (const auto goal = input.checkPos.take()) tapGround(scene, *goal);
        // This comes after checkUnit was taken, so the unit tap it posts waits for the next call.
        input.passOnSoldierTap();
    } else if (!input.checkSkill.raised()) {
        refuseOrders(scene);
    }
    if (options.setAutoSkill) return;
    if (const auto idx = input.checkSkill.take()) tapSkill(scene.field, *idx);
}

}  // namespace sixfold::battle
