/*
 * Runs a battle frame by frame. The steps are nested: stepFight() adds the AI, reserves and the
 * opening check to stepEnd(), which adds the soldiers to stepResult(), which moves bullets and
 * skill timers. They share field.fighting, which startFightUnit() sets and a decided fight clears.
 */
#include "scenes/battle/sim/fight.h"

#include "scenes/battle/sim/bullets.h"
#include "scenes/battle/sim/outcome.h"
#include "scenes/battle/sim/placement.h"
#include "scenes/battle/sim/skills.h"
#include "scenes/battle/sim/unit_ai.h"
#include "scenes/battle/sim/unit_movement.h"

namespace sixfold::battle {

void startFightUnit(Battlefield& field) {
    for (Unit& unit : field.gUnit) {
        const bool placed = unit.bState == UNIT_STATE::ONFIELD || unit.bState == UNIT_STATE::WAIT ||
                            unit.bState == UNIT_STATE::MOVE;
        if (unit.spawned && placed) unit.bState = UNIT_STATE::WAIT;
    }
    field.fighting = true;
}

void stepFight(Battlefield& field, float seconds) {
    checkAi(field, seconds);
    stepEnd(field, seconds);
    // The fight may have been decided during stepEnd(), and then no more reserves enter.
    if (!field.fighting) return;
    checkReinforcement(field);
    // Otherwise only a death asks for the winner, and a side that brought nobody has nobody to lose.
    if (!field.opened && !field.tutorial()) endIfDecided(field);
    field.opened = true;
}

void stepEnd(Battlefield& field, float seconds) {
    updateFightFieldUnit(field, seconds);
    stepResult(field, seconds);
}

void stepResult(Battlefield& field, float seconds) {
    updateBullet(field, seconds);
    updateSkillTimer(field, seconds);
}

float playBattle(Battlefield& field, float limit) {
    setAutoArrangementUnit(field);
    startFightUnit(field);
    const float step = frameSeconds(field.options.setSpeed);
    // Time is frames times step, so rounding does not pile up. At setSpeed 0 a step is 1.5 / 30 =
    // 0.05 seconds, and a limit of 60 takes about 1200 frames.
    float frames = 0;
    for (; field.fighting && frames * step < limit; ++frames) stepFight(field, step);
    return frames * step;
}

}  // namespace sixfold::battle
