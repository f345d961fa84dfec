/*
 * Sets up the pools of a battle from the hand-over and answers simple questions about units and
 * their soldiers. Records refer to each other by pool position, found once during construction:
 * heroes and skills go in first, then each unit with its six soldiers, and last the bullets, the
 * side lists, the skill timers and the AI flags. That order matters, as each stage looks things up
 * in the ones before it.
 */
#include "scenes/battle/sim/battlefield.h"

#include <algorithm>
#include <string>

namespace sixfold::battle {
namespace {

constexpr std::size_t kBulletsPerSoldier = 2;

// The class follows from the image and not from cIdx, so the two may differ, as for image 104 with
// cIdx 119 in the test battle. An image that matches none of the six gives Other.
SoldierClass classOfImage(const std::string& image) {
    using enum SoldierClass;
    for (const SoldierClass known : {Adepts, Battlemages, Ballista, Phalanx, Cannon, Warlocks}) {
        if (image == std::to_string(static_cast<int>(known))) return known;
    }
    return Other;
}

template <class Pool, class Test>
int slotWhere(const Pool& pool, Test test) {
    // With duplicates the first record wins.
    const auto found = std::ranges::find_if(pool, test);
    return found == pool.end() ? kNone : static_cast<int>(found - pool.begin());
}

template <class Pool>
auto* withId(Pool& pool, std::int64_t idx) {
    // Asking for kNone gives null without a search.
    const int slot =
        idx == kNone ? kNone : slotWhere(pool, [&](const auto& record) { return record.idx == idx; });
    return slot == kNone ? nullptr : &pool[slot];
}

}  // namespace

Battlefield::Battlefield(const HandOver& armies, BattleKind battleKind, const BattleOptions& chosen,
                         const TypeTables& typeTables, Dice& chance, BattleListener& audience)
    : gStage(armies.sStage),
      kind(battleKind),
      options(chosen),
      tables(typeTables),
      dice(chance),
      listener(audience) {
    // Heroes and skills must be in place before addUnit looks up their slots. As empty records are
    // dropped, a unit without a main hero finds none.
    for (const hero& record : armies.sHero) {
        if (record.idx != kNone) gHero.push_back(record);
    }
    for (const skill& record : armies.sSkill) {
        if (record.idx != kNone) gSkill.push_back({record});
    }
    for (const unitStr& record : armies.sUnit) {
        if (record.idx != kNone) addUnit(record);
    }
    gBullet.resize(gSoldier.size() * kBulletsPerSoldier);
    // Room for whichever is larger, an entry for each soldier or one for each tile of a side;
    // strikeAround enters a soldier at most once.
    lottery.reserve(std::max<std::size_t>(gSoldier.size(), kTilesPerSide));
    indexSides();
    settingSkill();
    settingAi();
}

void Battlefield::addUnit(const unitStr& record) {
    Unit& unit = gUnit.emplace_back(Unit{record});
    unit.soldierClass = classOfImage(unit.cImage);
    // Keeps these four figures as they were handed over.
    unit.entered = {unit.mov, unit.atkTime, unit.atkSizeX, unit.atkSizeZ};
    unit.heroSlot = slotWhere(gHero, [&](const hero& each) { return each.idx == unit.mainHeroIdx; });
    // The skill has to match in both directions: the hero names its idx, and it names him as
    // owner. A unit without a hero in the pool skips the search.
    if (const hero* leader = heroOf(unit)) {
        unit.skillSlot = slotWhere(
            gSkill, [&](const skill& each) { return each.idx == leader->skill && each.hIdx == leader->idx; });
    }
    unit.firstSoldier = static_cast<int>(gSoldier.size());
    makeSoldierData(unit);
}

void Battlefield::makeSoldierData(const Unit& unit) {
    for (int number = 0; number < unitSolCnt; ++number) {
        soldier& self = gSoldier.emplace_back();
        self.idx = unit.firstSoldier + number;
        // Works because each unit adds exactly six soldiers: the fourth unit starts at 18, and 18
        // / 6 is slot 3.
        self.unitSlot = unit.firstSoldier / unitSolCnt;
        self.uIdx = unit.idx;
        self.number = number;
        self.side = unit.side;
        self.bForward = unit.bForward;
        // Soldier 0 is the main hero's place, so sub hero n stands at number n + 1.
        self.hIdx = number == 0 ? unit.mainHeroIdx : unit.subHeroIdx[number - 1];
        if (number == 0) {
            self.hType = HeroRank::Main;
        } else if (self.hIdx != kNone) {
            self.hType = HeroRank::Sub;
        }

        // Reads hType, which therefore has to be set above. Plain soldiers take the stat
        // unchanged; heroes get it scaled by rank and cut to a whole number.
        const auto ranked = [&](int stat) {
            return self.hType == HeroRank::Plain
                       ? stat
                       : truncated(static_cast<float>(stat) * rankFactor(self.hType));
        };
        self.bAtk = ranked(unit.atk);
        self.bHit = ranked(unit.hit);
        self.bCri = ranked(unit.cri);
        self.bPar = ranked(unit.par);
        self.bsDef = ranked(unit.sDef);
        self.blDef = ranked(unit.lDef);
        self.bMov = ranked(unit.mov);
        self.bNowHp = self.bMaxHp = ranked(unit.hp);
        self.bMaxStamina = ranked(unit.stamina);
        self.bNowStamina = static_cast<float>(self.bMaxStamina);
    }
}

void Battlefield::indexSides() {
    for (const Unit& unit : gUnit) {
        int slot = slotWhere(sides_, [&](const SideIndex& each) { return each.side == unit.side; });
        if (slot == kNone) {
            slot = static_cast<int>(sides_.size());
            // The first unit of a side fills both lists from the whole soldier pool, so all
            // soldiers must exist by now. The fallen stay listed, and users of the lists have to
            // check for them.
            SideIndex& index = sides_.emplace_back(SideIndex{unit.side});
            for (const soldier& each : gSoldier)
                (each.side == unit.side ? index.members : index.others).push_back(each.idx);
        }
        sideOfUnit_.push_back(static_cast<std::size_t>(slot));
    }
}

void Battlefield::settingSkill() {
    for (Skill& each : gSkill) {
        each.heroSlot = slotWhere(gHero, [&](const hero& owner) { return owner.idx == each.hIdx; });
        each.bCount = 0;
        // The first wait is startTime, not refreshTime: 15 and not 70 for the first skill of the
        // test battle.
        each.bReTimer = each.startTime;
        each.bSkTimer = 0;
    }
}

void Battlefield::settingAi() {
    for (Unit& unit : gUnit) {
        // The enemy is run by the AI whatever the options say; the player's own units follow
        // setAuto. Each call also restarts every unit's AI timer.
        unit.bAi = unit.side == SIDE::ENEMY || (unit.own() && options.setAuto);
        unit.bAiTimer = 0;
    }
}

bool Battlefield::passTutorialStep(int step) {
    // Once a step is marked, tutorialAwaits turns false, so a second report of the same step gives
    // false. The step number itself is not advanced here.
    if (!tutorialAwaits(step)) return false;
    tutoCorrect = true;
    return true;
}

Unit* Battlefield::findUnit(std::int64_t idx) {
    return withId(gUnit, idx);
}
const Unit* Battlefield::findUnit(std::int64_t idx) const {
    return withId(gUnit, idx);
}
const hero* Battlefield::findHero(std::int64_t idx) const {
    return withId(gHero, idx);
}

int checkMyUnitSoldierCount(const Battlefield& field, const Unit& unit) {
    return static_cast<int>(
        std::ranges::count_if(field.soldiersOf(unit), [](const soldier& self) { return self.alive(); }));
}

std::int64_t checkUnitSoldierHp(const Battlefield& field, const Unit& unit) {
    std::int64_t sum = 0;
    // The fallen add nothing, because a deadly blow sets the hit points to exactly 0.
    for (const soldier& self : field.soldiersOf(unit)) sum += self.bNowHp;
    return sum;
}

std::int64_t unitMaxHp(const Battlefield& field, const Unit& unit) {
    std::int64_t sum = 0;
    for (const soldier& self : field.soldiersOf(unit)) sum += self.bMaxHp;
    return sum;
}

bool checkUnitSoldierDes(const Battlefield& field, const Unit& unit) {
    // The fallen are passed over, so a unit with nobody left also gives true.
    return std::ranges::all_of(field.soldiersOf(unit), [](const soldier& self) {
        return !self.alive() || self.bState == SOLDIER_STATE::WAIT;
    });
}

bool checkNowFightingUnit(const Battlefield& field, const Unit& unit) {
    return std::ranges::any_of(field.soldiersOf(unit), [&](const soldier& self) {
        // hasTarget has to come before the target's number is used as an index. A soldier who
        // fights someone outside the unit's target does not count.
        return self.hasTarget() && soldierFightingState(self) &&
               field.gSoldier[self.bTargetSoldier].uIdx == unit.bTargetUnit;
    });
}

bool checkNowFightingUnitUI(const Battlefield& field, const Unit& unit) {
    // Asks for the soldier's state alone, with or without a target.
    return std::ranges::any_of(field.soldiersOf(unit), soldierFightingState);
}

}  // namespace sixfold::battle
