#pragma once

#include "scenes/battle/sim/battlefield.h"

namespace sixfold::battle {

// The values of skIdx.
enum class SkillKind {
    ShieldWall = 0,  // defence
    MendingLight = 1,
    RecklessAssault = 2,   // attack, at the cost of parry
    RaiseTheBanner = 3,    // hit and parry for the whole side
    ThunderCharge = 4,     // stamina, and one stronger charge
    GaleMarch = 5,         // speed and parry
    LeadFromTheFront = 6,  // the hero alone
    IronBastion = 7,       // defence
    AsOne = 8,             // one stronger blow
    HawksEye = 9,          // hit and critical, at the cost of attack time
    TellingBlow = 10,      // one stronger, surer blow
    ThreefoldStrike = 11,  // three stronger blows
    QuickVolley = 12,      // attack time
    WideningStorm = 13,    // a larger hit box
    GuidingStar = 14,      // hit
};

// Uses the skill of the unit's hero if it is ready.
void activeSkill(Battlefield& field, Unit& unit);
// One frame of automatic use, of the timers and of the banners. Only the banners go on after the fight.
void updateSkillTimer(Battlefield& field, float seconds);
// Works out his fighting stats for one blow, which spends one of his skill charges.
void updateSkillStat(const Battlefield& field, soldier& self);

}  // namespace sixfold::battle
