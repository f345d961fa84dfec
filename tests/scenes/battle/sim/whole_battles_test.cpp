/*
 * Plays whole battles with seeded dice and checks what has to hold however they go: the same seed
 * and stats give the same result, the sides meet and one wins, no memory is allocated on the way,
 * and the state stays consistent. SeededBattle bundles dice, field and listener; randomArmies
 * draws the armies and brokenInvariant inspects the field after each step. Outside address
 * sanitizer builds, the global operator new is replaced to count allocations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "scenes/battle/sim/builtin_battles.h"
#include "scenes/battle/sim/fight.h"
#include "scenes/battle/sim/placement.h"

// The address sanitizer needs the allocator for itself.
#ifndef __SANITIZE_ADDRESS__
namespace {
// Counts for the whole program, test framework included, so only the difference between two
// readings means anything.
std::size_t allocations = 0;
}

// The default array and nothrow forms of new call this one, so their allocations are counted too.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
// The memory comes from malloc above, so both forms of delete have to give it back with free.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

namespace sixfold::battle {
namespace {

constexpr float kHour = 3600;

// `dice` must stay declared before `field`: members are built in that order, and the field is
// handed the dice.
struct SeededBattle : BattleListener {
    SeededBattle(const HandOver& armies, std::uint64_t seed, BattleOptions options = {})
        : dice(seed), field(armies, BattleKind::Stage, options, {}, dice, *this) {}

    void blowLanded(const soldier& attacker, const soldier&, int, bool) override {
        // The comparison adds 1 for a melee attacker and 0 for a ranged one.
        meleeBlows += !field.unitOf(attacker).ranged();
    }

    SeededDice dice;
    Battlefield field;
    int meleeBlows = 0;
};

std::uint64_t checksumAfter(const HandOver& armies, std::uint64_t seed) {
    SeededBattle battle(armies, seed);
    playBattle(battle.field, kHour);
    return checksum(battle.field);
}

TEST(WholeBattle, FollowsFromItsSeedAndItsStats) {
    HandOver armies = setTest();
    const std::uint64_t sum = checksumAfter(armies, 1);
    EXPECT_EQ(checksumAfter(armies, 1), sum);
    EXPECT_NE(checksumAfter(armies, 2), sum);
    // A single point on a single unit has to be enough to change the outcome, which shows that the
    // stats reach the fight.
    ++armies.sUnit[6].sDef;
    EXPECT_NE(checksumAfter(armies, 1), sum);
}

TEST(WholeBattle, TheTestBattleComesToBlowsWithinTwentyRealSecondsAndEnds) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // Two battles from the same seed: one is stopped early to look at its blows, the other
        // runs to its end.
        SeededBattle opening(setTest(), seed), whole(setTest(), seed);
        // playBattle takes game seconds, so twenty real ones are multiplied by the speed that the
        // default options select.
        playBattle(opening.field, 20 * gameSpeed[BattleOptions{}.setSpeed]);
        EXPECT_GT(opening.meleeBlows, 0) << seed;
        playBattle(whole.field, kHour);
        EXPECT_NE(whole.field.win, SIDE::NONE) << seed;
    }
}

#ifndef __SANITIZE_ADDRESS__
TEST(WholeBattle, NeverTouchesTheHeap) {
    HandOver armies = setTest();
    // Puts a unit in reserve, so that the battle under measurement has one as well.
    armies.sUnit[5].bState = UNIT_STATE::RESERVE;
    SeededBattle battle(armies, 1);
    // Read only after the battle is built, since setting it up may allocate.
    const std::size_t before = allocations;
    playBattle(battle.field, kHour);
    EXPECT_EQ(allocations, before);
}
#endif

/// One to nine units a side, each a built-in one with other stats, formation and skill.
HandOver randomArmies(Dice& dice) {
    std::vector<unitStr> models = setTest().sUnit;
    std::ranges::copy(setTutorial().sUnit, std::back_inserter(models));
    const auto below = [&](int count) { return static_cast<int>(dice.below(count)); };

    HandOver armies;
    for (const SIDE side : {SIDE::MY, SIDE::ENEMY}) {
        for (int count = 1 + below(9); count > 0; --count) {
            const auto idx = static_cast<int>(armies.sUnit.size());
            unitStr& unit = armies.sUnit.emplace_back(models[below(static_cast<int>(models.size()))]);
            // The index is the unit's position in the list. Its hero and skill are added in the
            // same round with the same index, so the links between the three hold.
            unit.idx = unit.mainHeroIdx = idx;
            unit.side = side;
            unit.bState = below(4) == 0 ? UNIT_STATE::RESERVE : UNIT_STATE::READY;
            unit.bNowForm = below(uForm);
            unit.hp = 50 + below(300);
            // Scales to between 50 and 149 percent, and the division drops the fraction: 7 at 50
            // percent becomes 3.
            for (int* stat :
                 {&unit.atk, &unit.hit, &unit.cri, &unit.par, &unit.sDef, &unit.lDef, &unit.stamina})
                *stat = *stat * (50 + below(100)) / 100;
            armies.sHero.push_back({.idx = idx, .image1 = "1", .skill = idx});
            // Braced initialisers are evaluated in the order written, so the draws keep their
            // sequence and a seed stands for the same armies. A draw added or moved changes the
            // armies of the existing seeds.
            armies.sSkill.push_back({.idx = idx,
                                     .hIdx = idx,
                                     .skIdx = below(15),
                                     .nowLv = 1 + below(10),
                                     .val1 = dice.between(5, 40),
                                     .val2 = dice.between(5, 120),
                                     .startTime = dice.between(0, 30),
                                     .refreshTime = dice.between(40, 80),
                                     .skillTime = dice.between(2, 20)});
        }
    }
    return armies;
}

/// Null when all is well. `dead` remembers, by pool position, who has fallen.
const char* brokenInvariant(const Battlefield& field, std::vector<char>& dead) {
    for (const soldier& self : field.gSoldier) {
        const bool down = self.bState == SOLDIER_STATE::DIE;
        // One NaN or infinity makes the whole sum non-finite, so a single check covers all five
        // numbers.
        if (!std::isfinite(self.at.x + self.at.z + self.bNowStamina + self.bRunLength + self.bActTimer))
            return "a soldier's number is not finite";
        // The dead state and zero hit points must come together; either without the other is an
        // error.
        if (self.bNowHp < 0 || self.bNowHp > self.bMaxHp || down != (self.bNowHp == 0))
            return "hit points out of bounds";
        if (dead[self.idx] && !down) return "a dead soldier rose";
        if (self.alive() && !checkThisUnitInField(field.unitOf(self)))
            return "a living soldier's unit left the fight";
        // Updated after the check above, which therefore compares with the step before.
        dead[self.idx] = down;
    }
    for (const Unit& unit : field.gUnit) {
        if (!std::isfinite(unit.at.x + unit.at.z + unit.bMovX + unit.bMovZ))
            return "a unit's place is not finite";
    }
    for (const bullet& shot : field.gBullet) {
        if (!std::isfinite(shot.at.x + shot.at.y + shot.at.z)) return "a bullet's place is not finite";
    }
    return nullptr;
}

/// A thousand battles, in batches that can run side by side.
class RandomBattles : public testing::TestWithParam<int> {};

TEST_P(RandomBattles, KeepTheirInvariantsAndEnd) {
    for (int seed = GetParam(); seed < GetParam() + 125; ++seed) {
        SeededDice muster(static_cast<std::uint64_t>(seed));
        SeededBattle battle(randomArmies(muster), static_cast<std::uint64_t>(seed));
        Battlefield& field = battle.field;
        // The seeds take turns with four frame lengths, so the invariants are not tied to one step
        // size.
        const float step = frameSeconds(seed % 4);
        setAutoArrangementUnit(field);
        startFightUnit(field);
        std::vector<char> dead(field.gSoldier.size());
        for (float seconds = 0; field.fighting && seconds < kHour; seconds += step) {
            stepFight(field, step);
            const char* broken = brokenInvariant(field, dead);
            // Ends this batch at the first broken battle, whereas a battle without a winner is
            // reported below and the next seed still runs.
            ASSERT_FALSE(broken) << broken << ", with seed " << seed;
        }
        EXPECT_FALSE(field.fighting) << "no winner after an hour, with seed " << seed;
    }
}

// Gives the starts 0, 125 and so on to 875: eight batches of 125 seeds. The step here must match
// the batch length in the test.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattles, testing::Range(0, 1000, 125));

}  // namespace
}  // namespace sixfold::battle
