#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scenes/battle/sim/dice.h"
#include "scenes/battle/sim/listener.h"
#include "scenes/battle/sim/records.h"

namespace sixfold::battle {

enum class BattleKind { Stage, Test, Tutorial };

// The player's choices. Call settingAi after changing setAuto.
struct BattleOptions {
    int setSpeed = 1;
    bool setAuto = true;
    bool setAutoSkill = true;
    bool setSkillCutIn = true;
};

// The steps of the tutorial battle that rules outside its script wait for.
namespace tutorial_step {
inline constexpr int kWelcome = 0;
inline constexpr int kSelectToArrange = 2;
inline constexpr int kChangeFormation = 4;
inline constexpr int kStart = 6;
inline constexpr int kMeetOwnUnit = 7;
inline constexpr int kSelectToAttack = 8;
inline constexpr int kAttack = 9;
inline constexpr int kSelectToWalk = 11;
inline constexpr int kWinSkirmish = 14;
inline constexpr int kEnemyReserves = 15;
inline constexpr int kOwnReserve = 16;
inline constexpr int kUseSkill = 17;
inline constexpr int kAutoBattle = 20;
}  // namespace tutorial_step

// Everything that a battle's rules read and write: the pools, the options and the tutorial's place. The rules
// themselves are the functions in the files beside this one. The pools never grow, so references into them
// last as long as the battlefield; empty records of the hand-over are left out of them.
class Battlefield {
public:
    // The dice and the listener must outlive it.
    Battlefield(const HandOver& armies, BattleKind battleKind, const BattleOptions& chosen,
                const TypeTables& typeTables, Dice& chance, BattleListener& audience);

    std::vector<Unit> gUnit;
    std::vector<hero> gHero;
    std::vector<Skill> gSkill;
    std::vector<soldier> gSoldier;  // six for each unit, in the units' order
    std::vector<bullet> gBullet;
    stage gStage;
    int bulletIdx = 0;

    const BattleKind kind;
    BattleOptions options;
    const TypeTables tables;
    Dice& dice;
    BattleListener& listener;
    Lottery lottery;

    bool fighting = false;
    bool opened = false;  // the first step has run
    SIDE win = SIDE::NONE;

    int tutoNum = 0;
    bool tutoCorrect = false;  // what the step waits for has happened

    bool tutorial() const { return kind == BattleKind::Tutorial; }
    bool tutorialAwaits(int step) const { return tutorial() && tutoNum == step && !tutoCorrect; }
    // Marks the step done if the tutorial waits for it, and tells whether it did.
    bool passTutorialStep(int step);

    // Null for none.
    Unit* findUnit(std::int64_t idx);
    const Unit* findUnit(std::int64_t idx) const;
    const hero* findHero(std::int64_t idx) const;
    const hero* heroOf(const Unit& unit) const {
        return unit.heroSlot == kNone ? nullptr : &gHero[unit.heroSlot];
    }
    Skill* skillOf(const Unit& unit) { return unit.skillSlot == kNone ? nullptr : &gSkill[unit.skillSlot]; }
    const Skill* skillOf(const Unit& unit) const {
        return unit.skillSlot == kNone ? nullptr : &gSkill[unit.skillSlot];
    }

    Unit& unitOf(const soldier& self) { return gUnit[self.unitSlot]; }
    const Unit& unitOf(const soldier& self) const { return gUnit[self.unitSlot]; }
    std::span<soldier, unitSolCnt> soldiersOf(const Unit& unit) {
        return std::span<soldier, unitSolCnt>(&gSoldier[unit.firstSoldier], unitSolCnt);
    }
    std::span<const soldier, unitSolCnt> soldiersOf(const Unit& unit) const {
        return std::span<const soldier, unitSolCnt>(&gSoldier[unit.firstSoldier], unitSolCnt);
    }
    // The pool positions, in order, of the soldiers on the same side as `self`, and of all the others.
    std::span<const int> comradesOf(const soldier& self) const {
        return sides_[sideOfUnit_[self.unitSlot]].members;
    }
    std::span<const int> enemiesOf(const soldier& self) const {
        return sides_[sideOfUnit_[self.unitSlot]].others;
    }

    void settingAi();

private:
    struct SideIndex {
        SIDE side;
        std::vector<int> members, others;
    };

    void addUnit(const unitStr& record);
    void makeSoldierData(const Unit& unit);
    void settingSkill();
    void indexSides();

    std::vector<SideIndex> sides_;
    std::vector<std::size_t> sideOfUnit_;
};

// How many of the unit's soldiers are on their feet.
int checkMyUnitSoldierCount(const Battlefield& field, const Unit& unit);
// The hit points that its soldiers have left, and had at full strength.
std::int64_t checkUnitSoldierHp(const Battlefield& field, const Unit& unit);
std::int64_t unitMaxHp(const Battlefield& field, const Unit& unit);
// Every living soldier of the unit is waiting.
bool checkUnitSoldierDes(const Battlefield& field, const Unit& unit);
// A soldier of the unit is fighting its target unit; is fighting anyone.
bool checkNowFightingUnit(const Battlefield& field, const Unit& unit);
bool checkNowFightingUnitUI(const Battlefield& field, const Unit& unit);

// Of every number that the rules keep. Equal fights give equal sums.
std::uint64_t checksum(const Battlefield& field);

}  // namespace sixfold::battle
