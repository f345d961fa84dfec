/*
 * Starts hero skills, runs their timers and turns them into fighting values. activeSkill gives
 * soldiers their one-off effects and charges, and on a Stage also changes the unit's own values,
 * which updateUnitSkillStat later restores from `entered`. Percentage effects are not stored:
 * updateSkillStat works them out afresh for each blow from the skills still running and the charge
 * the soldier carries. In the skill record bReTimer counts down to the next use and bSkTimer to
 * the end of the effect.
 */
#include "scenes/battle/sim/skills.h"

#include <algorithm>
#include <limits>

#include "scenes/battle/sim/skill_banners.h"

namespace sixfold::battle {
namespace {

using enum SkillKind;

// A skIdx without an enumerator matches no case in the switches below and has no effect there.
SkillKind kindOf(const skill& record) {
    return static_cast<SkillKind>(record.skIdx);
}
bool running(const skill& record) {
    return record.bSkTimer > 0;
}
bool fit(const soldier& self) {
    return self.bNowHp >= 1 && self.bState != SOLDIER_STATE::DIE;
}

// Always a whole number, also of seconds.
int percentOf(float value, float percent) {
    // The fraction is cut off: 50 percent of an attack time of 3 is 1.5 and counts as 1, so
    // QuickVolley leaves 2.
    return truncated(value / 100 * percent);
}

int sumWithin(int a, int b, int low, int high) {
    // Adds in 64 bits, so the sum cannot overflow before it is clamped. `low` must not exceed
    // `high`.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, low, high));
}

bool usesSkillByItself(const Battlefield& field, const Unit& unit) {
    return unit.side == SIDE::ENEMY || (unit.own() && field.options.setAutoSkill);
}

// Raised banners do not add up, so one is not wasted on top of another unless it is far stronger.
bool checkNeedSkillAutoActive(const Battlefield& field, const Unit& unit, const Skill& used) {
    // Other skills pass, and so does a banner the player raises himself while automatic use is
    // off.
    if (kindOf(used) != RaiseTheBanner || !usesSkillByItself(field, unit)) return true;
    return std::ranges::none_of(field.gSkill, [&](const Skill& other) {
        // A running banner of level 3 holds back levels up to 6; level 7 goes through. The wider
        // type keeps the addition from overflowing.
        return &other != &used && kindOf(other) == RaiseTheBanner && running(other) &&
               used.nowLv < std::int64_t{other.nowLv} + 4;
    });
}

void applyToSoldier(const skill& used, soldier& self) {
    // Charges are set, not added: a second ThreefoldStrike with one blow left gives three, not
    // four. They also replace those of another skill.
    const auto giveCharges = [&](int count) {
        self.bNowSkillIdx = used.idx;
        self.bNowSkillCnt = count;
    };
    switch (kindOf(used)) {
        case MendingLight:
            // With 100 bMaxHp and a val1 of 30, a soldier at 40 rises to 70 and one at 90 stops at
            // 100.
            self.bNowHp =
                sumWithin(self.bNowHp, percentOf(static_cast<float>(self.bMaxHp), used.val1), 1, self.bMaxHp);
            return;
        case ThunderCharge:
            // Replaces his stamina, whatever was left of it.
            self.bNowStamina = static_cast<float>(truncated(used.val1));
            return giveCharges(1);
        case AsOne:
        case TellingBlow: return giveCharges(1);
        case ThreefoldStrike: return giveCharges(3);
        default: return;
    }
}

void unitSkillSoldierData(Battlefield& field, const Unit& unit) {
    for (soldier& self : field.soldiersOf(unit)) {
        // Works from unit.mov, so it must run after each change of that value. A mov of 50 gives a
        // main hero 60.
        if (fit(self)) self.bMov = truncated(static_cast<float>(unit.mov) * rankFactor(self.hType));
    }
}

void applyToUnit(Battlefield& field, const skill& used, Unit& unit) {
    const auto share = [](float value, float percent) {
        return static_cast<float>(percentOf(value, percent));
    };
    switch (kindOf(used)) {
        // Each case that changes the unit needs its counterpart in updateUnitSkillStat, or the
        // change outlasts the skill. Repeated uses build on the present value, not on the entered
        // one.
        case GaleMarch:
            unit.mov = sumWithin(unit.mov, percentOf(static_cast<float>(unit.mov), used.val1),
                                 std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            return unitSkillSoldierData(field, unit);
        case HawksEye: unit.atkTime += share(unit.atkTime, used.val2); return;
        case QuickVolley: unit.atkTime -= share(unit.atkTime, used.val1); return;
        case WideningStorm:
            unit.atkSizeX += share(unit.atkSizeX, used.val1);
            unit.atkSizeZ += share(unit.atkSizeZ, used.val1);
            return;
        default: return;
    }
}

// Undoes applyToUnit, however often it ran.
void updateUnitSkillStat(Battlefield& field, const skill& used, Unit& unit) {
    switch (kindOf(used)) {
        case GaleMarch: unit.mov = unit.entered.mov; return unitSkillSoldierData(field, unit);
        case HawksEye:
        case QuickVolley: unit.atkTime = unit.entered.atkTime; return;
        case WideningStorm:
            unit.atkSizeX = unit.entered.atkSizeX;
            unit.atkSizeZ = unit.entered.atkSizeZ;
            return;
        default: return;
    }
}

void updateSkillTimerUnit(Battlefield& field, Unit& unit, float seconds) {
    Skill* record = field.skillOf(unit);
    if (!record) return;
    if (record->bReTimer > 0) record->bReTimer = std::max(record->bReTimer - seconds, 0.0f);
    // Below zero there is no effect to end. A timer at exactly zero goes on, so the restore below
    // repeats on later updates; it assigns stored values, so the repeats add nothing up.
    if (record->bSkTimer < 0) return;
    record->bSkTimer = std::max(record->bSkTimer - seconds, 0.0f);
    // The same condition as in activeSkill: only on a Stage were the unit's values changed.
    if (!running(*record) && field.kind == BattleKind::Stage) updateUnitSkillStat(field, *record, unit);
}

// Bonuses are added to a base of 100, not multiplied: two of 20 make 140.
struct Percentages {
    float attack = 100, hit = 100, critical = 100, parry = 100, defence = 100;
};

void addRunning(Percentages& percent, const skill& used, const soldier& self) {
    switch (kindOf(used)) {
        case ShieldWall:
        case IronBastion: percent.defence += used.val1; return;
        case RecklessAssault: percent.attack += used.val1, percent.parry -= used.val2; return;
        case GaleMarch: percent.parry += used.val2; return;
        case LeadFromTheFront:
            if (self.hType != HeroRank::Main) return;
            percent.attack += used.val1, percent.hit += used.val1, percent.parry += used.val1;
            return;
        case HawksEye: percent.hit += used.val1, percent.critical += used.val1; return;
        case GuidingStar: percent.hit += used.val1; return;
        default: return;
    }
}

// False when the charge has no use in this blow, and so is kept.
bool addCharge(Percentages& percent, const skill& used, const soldier& self) {
    switch (kindOf(used)) {
        case ThunderCharge:
            // Without a charge in progress the bonus is kept for a later blow.
            if (self.bState != SOLDIER_STATE::CHARGE) return false;
            percent.attack += used.val2, percent.hit += used.val2;
            return true;
        case AsOne: percent.attack += used.val1, percent.hit += used.val1; return true;
        case TellingBlow:
            percent.attack += used.val1, percent.hit += used.val1, percent.critical += used.val1;
            return true;
        case ThreefoldStrike: percent.attack += used.val1, percent.critical += used.val1; return true;
        default: return false;
    }
}

Percentages runningPercentages(const Battlefield& field, const Unit& unit, const soldier& self) {
    Percentages percent;
    float sideHit = 0, sideParry = 0;
    for (const Skill& used : field.gSkill) {
        if (!running(used) || used.bSide != unit.side) continue;
        // Only the banner with the highest val1 counts, together with its own val2. Banners of
        // 10/5 and 15/3 give 15 hit and 3 parry.
        if (kindOf(used) == RaiseTheBanner && used.val1 > sideHit) {
            sideHit = used.val1;
            sideParry = used.val2;
        }
        // Other skills help only the unit whose main hero owns them.
        if (used.hIdx == unit.mainHeroIdx) addRunning(percent, used, self);
    }
    percent.hit += sideHit;
    percent.parry += sideParry;
    return percent;
}

}  // namespace

void activeSkill(Battlefield& field, Unit& unit) {
    Skill* used = field.skillOf(unit);
    // A unit off the field, a hero without a skill or a running cooldown makes the call do
    // nothing.
    if (!checkThisUnitInField(unit) || !used || used->bReTimer > 0 ||
        !checkNeedSkillAutoActive(field, unit, *used))
        return;
    ++used->bCount;
    used->bReTimer = used->refreshTime;
    used->bSkTimer = used->skillTime;
    // Must come before queueSkillBanner, which counts the banners of this side.
    used->bSide = unit.side;
    queueSkillBanner(field, *used);
    field.listener.skillUsed(unit);

    for (soldier& self : field.soldiersOf(unit)) {
        if (fit(self)) applyToSoldier(*used, self);
    }
    if (field.kind == BattleKind::Stage) applyToUnit(field, *used, unit);
}

void updateSkillTimer(Battlefield& field, float seconds) {
    for (Unit& unit : field.gUnit) {
        if (!field.fighting || !checkThisUnitInField(unit)) continue;
        // Use comes before the countdown, so a cooldown that ends in this frame leads to a use in
        // the next one at the earliest.
        if (usesSkillByItself(field, unit)) activeSkill(field, unit);
        updateSkillTimerUnit(field, unit, seconds);
    }
    updateSkillBanners(field, seconds);
}

void updateSkillStat(const Battlefield& field, soldier& self) {
    const Unit& unit = field.unitOf(self);
    Percentages percent = runningPercentages(field, unit, self);
    if (self.bNowSkillCnt > 0) {
        const auto charge = std::ranges::find(field.gSkill, self.bNowSkillIdx, &skill::idx);
        // Only a charge that addCharge has used is spent.
        if (charge != field.gSkill.end() && addCharge(percent, *charge, self)) --self.bNowSkillCnt;
        if (self.bNowSkillCnt == 0) self.bNowSkillIdx = kNone;
    }

    const float rank = rankFactor(self.hType);
    const auto stat = [&](float percentage, int base) {
        // A base of 50 for a main hero at 120 percent gives 72. The base is the unit's value, not
        // the soldier's last result, so repeated calls do not build up.
        return truncated(percentage * (rank * static_cast<float>(base) / 100));
    };
    self.bAtk = stat(percent.attack, unit.atk);
    self.bHit = stat(percent.hit, unit.hit);
    self.bCri = stat(percent.critical, unit.cri);
    self.bPar = stat(percent.parry, unit.par);
    self.bsDef = stat(percent.defence, unit.sDef);
    self.blDef = stat(percent.defence, unit.lDef);
}

}  // namespace sixfold::battle
