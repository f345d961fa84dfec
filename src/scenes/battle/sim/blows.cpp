/*
 * Settles blows, from finding who is in the hit box to telling the listener the outcome.
 * strikeAround passes each victim to hitResult, which refreshes the stats of both soldiers, rolls
 * for a hit and then for a critical one, works out the damage and takes it off. The rolls come
 * from the field's dice in a fixed order, and a miss skips the critical roll, so reordering them
 * changes how a fight runs.
 */
#include "scenes/battle/sim/blows.h"

#include <algorithm>

#include "scenes/battle/sim/skills.h"
#include "scenes/battle/sim/soldier_movement.h"

namespace sixfold::battle {
namespace {

float real(int stat) {
    return static_cast<float>(stat);
}
// Skills can drive a stat to nothing.
float divisor(int stat) {
    return real(std::max(stat, 1));
}

bool hits(Dice& dice, const soldier& attacker, const soldier& target) {
    // Hit 100 against parry 80 gives 62.5, cut to 62, so rolls up to 87 hit. Equal stats hit on
    // rolls up to 75.
    const std::int64_t edge = truncated(real(attacker.bHit) / divisor(target.bPar) * 100 * 0.5f);
    return dice.below(100) <= 25 + edge;
}

bool hitsCritically(Dice& dice, const soldier& attacker, const soldier& target) {
    // The target's own critical stat guards him: 60 against an attacker's 120 gives 15, so rolls
    // up to 15 are critical. Above the attacker's stat the limit can fall below 0, and then no
    // roll is.
    const std::int64_t guard = truncated(real(target.bCri) / divisor(attacker.bCri) * 30);
    return dice.below(100) <= 30 - guard;
}

float chargeFactor(const Unit& unit, const soldier& attacker) {
    if (attacker.bState != SOLDIER_STATE::CHARGE) return 1;
    // A run of 20 gives cavalry 1.5 and others 1.3. The cap of 2 is reached at 45 for cavalry and
    // at 90 for others.
    return std::min(attacker.bRunLength / (unit.tIdx == kCavalry ? 50.0f : 100.0f) + 0.1f + 1, 2.0f);
}

int baseDamage(const Battlefield& field, const soldier& attacker, const soldier& target) {
    const Unit& unit = field.unitOf(attacker);
    const int targetType = field.unitOf(target).tIdx;
    const float attack = real(attacker.bAtk) / 100 * real(field.tables.attackPercent(unit.tIdx, targetType));
    // Attack 150 against defence 100, both tables at 100 percent, gives 75. Stat and percentage
    // are each raised to at least 1, so the division below never meets a zero.
    const float defence = divisor(unit.ranged() ? target.blDef : target.bsDef) / 100 *
                          divisor(field.tables.defencePercent(targetType, unit.tIdx));
    return truncated(attack / defence * 100 * 0.5f);
}

WeaponSound hitSound(const Unit& unit, const soldier& attacker) {
    if (unit.tIdx == kMilitia || unit.tIdx == kHeavyInfantry) return WeaponSound::Sword;
    if (unit.tIdx == kCavalry || unit.tIdx == kSpearmen) return WeaponSound::Spear;
    if (unit.soldierClass == SoldierClass::Warlocks) return WeaponSound::Magic;
    // Only soldier 0 of a crew sounds as the cannon; the others fall through to the last line.
    if (unit.crew() && attacker.number == 0) {
        return unit.soldierClass == SoldierClass::Cannon ? WeaponSound::Cannon : WeaponSound::Ballista;
    }
    return unit.tIdx == kArchers ? WeaponSound::Bow : WeaponSound::Ballista;
}

void wound(Battlefield& field, const soldier& attacker, soldier& target, int damage) {
    // Damage equal to what is left kills too, and the rest is set to 0 rather than below it.
    if (target.bNowHp <= damage) {
        target.bNowHp = 0;
        target.beginAction(SOLDIER_STATE::DIE);
        field.listener.soldierFell(target);
        return;
    }
    target.bNowHp -= damage;
    const bool idle = target.bState == SOLDIER_STATE::WAIT || target.bState == SOLDIER_STATE::AWAY;
    // Facing the same way as the attacker means that the blow came from behind, so an idle
    // survivor turns round.
    if (idle && attacker.bForward == target.bForward) {
        updateSoldierForward(field.unitOf(target), target, target.bPosX, attacker.bPosX);
    }
}

}  // namespace

bool strikeAround(Battlefield& field, soldier& attacker, Point centre) {
    const Unit& unit = field.unitOf(attacker);
    // The field has one lottery for all, so nothing may begin it again before the draw below.
    Lottery& inBox = field.lottery.begin();
    for (const int slot : field.enemiesOf(attacker)) {
        soldier& enemy = field.gSoldier[slot];
        if (!enemy.alive() || !withinBox(centre, enemy.pos(), unit.atkSizeX * 0.5f, unit.atkSizeZ * 0.5f))
            continue;
        inBox.add(slot);
        if (unit.hitType != 0) hitResult(field, attacker, enemy);
    }
    if (inBox.empty()) return false;
    // Drawn after the loop so that everyone in the box has an equal chance. The result is true
    // even if the blow then misses.
    if (unit.hitType == 0) hitResult(field, attacker, field.gSoldier[inBox.drawEvenly(field.dice)]);
    return true;
}

void hitResult(Battlefield& field, soldier& attacker, soldier& target) {
    // Both must be refreshed before the rolls and the damage read their stats.
    updateSkillStat(field, attacker);
    updateSkillStat(field, target);
    if (!hits(field.dice, attacker, target)) return field.listener.blowMissed(target);

    Unit& unit = field.unitOf(attacker);
    const bool critical = hitsCritically(field.dice, attacker, target);
    // A critical hit adds to the charge instead of multiplying it: 1.5 when standing, 2.5 at full
    // charge. On a base of 75 that makes 112 and 187.
    const float factor = chargeFactor(unit, attacker) + (critical ? 0.5f : 0.0f);
    const int damage = std::max(truncated(factor * real(baseDamage(field, attacker, target))), 0);
    wound(field, attacker, target, damage);
    field.listener.hitSounded(hitSound(unit, attacker));
    // Comes after soldierFell when the blow was deadly, so the target may already be dead here.
    field.listener.blowLanded(attacker, target, damage, critical);
    if (unit.bAi && !unit.hasTarget()) unit.bTargetUnit = target.uIdx;
}

}  // namespace sixfold::battle
