#pragma once

#include <cstdint>

#include "core/battle_records.h"
#include "scenes/battle/sim/geometry.h"

// The records of a running battle. Beside their rule fields they hold what the view mirrors: whether a figure
// is on the field, where it stands and what it plays.

namespace sixfold::battle {

inline constexpr int kNone = -1;

// The soldier types that have rules of their own. Those up to the spearmen fight in the front line.
inline constexpr int kMilitia = 0;
inline constexpr int kHeavyInfantry = 1;
inline constexpr int kCavalry = 2;
inline constexpr int kSpearmen = 3;
inline constexpr int kArchers = 4;
inline constexpr int kArtillery = 5;

// The soldier classes that have rules of their own, by their image id.
enum class SoldierClass {
    Other = -1,
    Adepts = 5,
    Battlemages = 10,
    Ballista = 15,
    Phalanx = 18,
    Cannon = 20,
    Warlocks = 104
};

struct Unit : unitStr {
    // As it entered the battle: what its skill restores.
    struct Entered {
        int mov = 0;
        float atkTime = 0, atkSizeX = 0, atkSizeZ = 0;
    };

    Point at{};            // its marker; bPosX and bPosZ follow at the end of each move
    bool spawned = false;  // it has been on the field
    SoldierClass soldierClass = SoldierClass::Other;
    int firstSoldier = kNone;  // pool positions
    int heroSlot = kNone;
    int skillSlot = kNone;
    Entered entered{};

    bool own() const { return side == SIDE::MY; }
    bool ranged() const { return atkType != 0; }
    bool frontLine() const { return tIdx <= kSpearmen; }
    bool canWalk() const { return mov >= 1; }
    // An engine of war and its crew, each with a place and a picture of his own.
    bool crew() const {
        return soldierClass == SoldierClass::Ballista || soldierClass == SoldierClass::Cannon;
    }
    bool hasTarget() const { return bTargetUnit != kNone; }
    bool advancing() const { return bState == UNIT_STATE::MOVE || bState == UNIT_STATE::RUN; }
    bool held() const { return bState == UNIT_STATE::HOLDMOVE || bState == UNIT_STATE::HOLDRUN; }
    bool standing() const { return bState == UNIT_STATE::WAIT || bState == UNIT_STATE::STAY; }
    bool shown() const { return spawned && bState != UNIT_STATE::RETIRE; }
    Point pos() const { return {bPosX, bPosZ}; }
    Point goal() const { return {bMovX, bMovZ}; }
    void setGoal(Point point) { bMovX = point.x, bMovZ = point.z; }
    void moveTo(Point point) { at = point, bPosX = point.x, bPosZ = point.z; }
};

inline bool checkThisUnitInField(const unitStr& unit) {
    return unit.bState >= UNIT_STATE::WAIT && unit.bState <= UNIT_STATE::RUN;
}

enum class SOLDIER_STATE : int {
    MAKE = 0,  // not yet on the field
    WAIT = 1,
    AWAY = 2,  // stuck behind a comrade, or between two shots
    MOVE = 3,
    HOLD = 4,  // at rest while its unit is blocked
    RUN = 6,
    CHARGE = 7,
    ATTACK = 8,
    DIE = 12,
    WIN = 13,
};

enum class HeroRank : int { Plain = 0, Sub = 1, Main = 2 };

constexpr float rankFactor(HeroRank rank) {
    if (rank == HeroRank::Main) return 1.2f;
    return rank == HeroRank::Sub ? 1.1f : 1.0f;
}

// Attack and Victory play once and lead into Waiting; Die is a hit followed by the fall.
enum class Animation { Waiting, Walk, Attack, Die, Victory };

// The soldier who works an engine of war.
inline constexpr int kGunner = 5;

struct soldier {
    float bPosX = 0, bPosZ = 0;  // `at`, as it was when his frame began or ended
    SOLDIER_STATE bState = SOLDIER_STATE::MAKE;
    SIDE side{-1};
    int idx = kNone;  // his pool position
    int unitSlot = kNone;
    std::int64_t uIdx = kNone;
    std::int64_t hIdx = kNone;
    HeroRank hType = HeroRank::Plain;
    int number = kNone;

    int bAtk = 0, bHit = 0, bCri = 0, bPar = 0, bsDef = 0, blDef = 0, bMov = 0;
    int bMaxHp = 0, bMaxStamina = 0;
    int bNowHp = 0;
    float bNowStamina = 0;
    float bRunLength = 0;
    int bActStep = 0;
    float bActTimer = 0;
    int bForward = kFacesRight;
    int bTargetSoldier = kNone;
    std::int64_t bNowSkillIdx = kNone;  // the skill whose charges he carries
    int bNowSkillCnt = 0;

    Point at{};
    bool shown = false;
    Animation animation = Animation::Waiting;
    unsigned animationsStarted = 0;

    Point pos() const { return {bPosX, bPosZ}; }
    bool alive() const { return bState != SOLDIER_STATE::DIE && bState != SOLDIER_STATE::MAKE; }
    bool walking() const { return bState == SOLDIER_STATE::MOVE || bState == SOLDIER_STATE::RUN; }
    bool attacking() const { return bState == SOLDIER_STATE::ATTACK || bState == SOLDIER_STATE::CHARGE; }
    bool hasTarget() const { return bTargetSoldier != kNone; }
    void moveTo(Point point) { at = point, bPosX = point.x, bPosZ = point.z; }
    void beginAction(SOLDIER_STATE state) { bState = state, bActStep = 0, bActTimer = 0; }
    // Leaves an animation that is already playing alone.
    void play(Animation next) {
        if (animation != next) animation = next, ++animationsStarted;
    }
};

inline bool soldierFightingState(const soldier& self) {
    return self.bNowHp > 0 && (self.attacking() || (self.walking() && self.hasTarget()));
}

inline bool soldierHoldingState(const soldier& self) {
    return self.bNowHp > 0 && (self.bState == SOLDIER_STATE::HOLD || self.bState == SOLDIER_STATE::AWAY);
}

struct bullet {
    int idx = kNone;       // its running number; none while the slot is free
    int sIdx = kNone;      // the shooter
    bool visible = false;  // it has been released, and flies
    Point3 startPos{};
    Point3 targetPos{};
    float angle = 0;  // the height of its apex
    float speed = 0;
    float time = 0;  // the apex is reached at half of this
    float timer = 0;

    Point3 at{};
    int forward = kFacesRight;
};

struct Skill : skill {
    int heroSlot = kNone;
    bool hasBanner = false;
};

}  // namespace sixfold::battle
