/*
 * Checks a blow from the choice of a target to the loss of health, on small fights built with
 * Arena. The scripted dice fix the draws and the chronicle keeps the blows, so a test can compare
 * exact damage, the soldiers struck and what the draws were out of. Soldiers are numbered through
 * the whole field, six to a unit, so the first of unit 1 has index 6.
 */
#include "scenes/battle/sim/blows.h"

#include <limits>

#include "scenes/battle/sim/attacks.h"
#include "scenes/battle/sim/targets.h"
#include "tests/scenes/battle/sim/arena.h"

namespace sixfold::battle {
namespace {

using testing::ElementsAre;

// With 100 in every stat a blow does 50. A critical adds 25, half of that plain damage, and does
// so after the cap on a charge: 100 + 25 = 125, not 150. Defence divides, so 200 halves the damage
// to 25, and 400 gives 12.5, cut to 12. A defence of 0 counts as 1, which makes 5000.
TEST(Blow, SettlesHitCriticalChargeAndDamage) {
    // The same -1 that Chronicle notes for a miss, so that the expected damage can be compared
    // directly.
    constexpr int kMiss = -1, kMost = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        void (*set)(unitStr& attacker, unitStr& target);
        int hitDraw, criticalDraw;
        float chargeRun;  // 0 for a plain attack
        int damage;
    };
    using U = unitStr&;
    // Leaves both units at their 100s.
    const auto even = [](U, U) {};
    const Case cases[]{
        {"last draw that hits", even, 75, 1, 0, 50},
        {"first draw that misses", even, 76, 1, 0, kMiss},
        {"half the accuracy hits", [](U a, U) { a.hit = 50; }, 50, 1, 0, 50},
        {"half the accuracy misses", [](U a, U) { a.hit = 50; }, 51, 1, 0, kMiss},
        {"the one critical draw", even, 0, 0, 0, 75},
        {"twice the rating, critical", [](U a, U) { a.cri = 200; }, 0, 15, 0, 75},
        {"twice the rating, plain", [](U a, U) { a.cri = 200; }, 0, 16, 0, 50},
        {"a charge on foot", even, 0, 1, 50, 80},
        {"a mounted charge is capped", [](U a, U t) { a.tIdx = t.tIdx = kCavalry; }, 0, 1, 50, 100},
        {"a critical comes after the cap", [](U a, U t) { a.tIdx = t.tIdx = kCavalry; }, 0, 0, 50, 125},
        {"spears on horse", [](U a, U t) { a.tIdx = kSpearmen, t.tIdx = kCavalry; }, 0, 1, 0, 65},
        {"horse on spears", [](U a, U t) { a.tIdx = kCavalry, t.tIdx = kSpearmen; }, 0, 1, 0, 41},
        {"a type outside the tables", [](U a, U t) { a.tIdx = 9, t.tIdx = -4; }, 0, 1, 0, 50},
        {"steel meets short defence", [](U, U t) { t.sDef = 200, t.lDef = 400; }, 0, 1, 0, 25},
        {"arrows meet long defence", [](U a, U t) { a.atkType = 1, t.sDef = 200, t.lDef = 400; }, 0, 1, 0,
         12},
        {"divisors of nothing", [](U a, U t) { a.cri = t.par = t.sDef = 0; }, 99, 0, 0, 5000},
        {"no healing blows", [](U a, U) { a.atk = -100; }, 0, 1, 0, 0},
        {"saturation", [](U a, U t) { a.atk = a.hit = kMost, t.par = t.sDef = 1; }, 99, 0, 0, kMost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arena arena;
        arena.add(SIDE::MY, {});
        arena.add(SIDE::ENEMY, {500, 0});
        c.set(arena.armies.sUnit[0], arena.armies.sUnit[1]);
        Battlefield& field = arena.start();
        arena.man(0).bState = c.chargeRun > 0 ? SOLDIER_STATE::CHARGE : SOLDIER_STATE::ATTACK;
        // A plain attacker is given a run of 80 as well, more than the 50 of the charges. He still
        // does 50, which shows that the run counts only in the CHARGE state.
        arena.man(0).bRunLength = c.chargeRun > 0 ? c.chargeRun : 80;
        // The hit is drawn first and the critical second; swapping them would change the meaning
        // of every row.
        arena.dice.wholes = {c.hitDraw, c.criticalDraw};

        hitResult(field, arena.man(0), arena.man(1));

        ASSERT_EQ(arena.heard.blows.size(), 1U);
        EXPECT_EQ(arena.heard.blows[0].damage, c.damage);
        // A miss, noted as -1, must cost nothing, and damage beyond the 1000 health stops at 0.
        EXPECT_EQ(arena.man(1).bNowHp, std::max(1000 - std::max(c.damage, 0), 0));
        // Both draws are out of 100, and a miss ends the matter before the critical is drawn. The
        // vector therefore holds one 100 or two.
        EXPECT_EQ(arena.dice.counts, std::vector<std::int64_t>(c.damage == kMiss ? 1 : 2, 100));
    }
}

TEST(Blow, KillsAtNothingTurnsTheIdleAndGivesTheAiATarget) {
    Arena arena;
    arena.add(SIDE::ENEMY, {500, 0});
    arena.add(SIDE::MY, {});
    Battlefield& field = arena.start();
    for (const int number : {1, 2, 3}) arena.man(1, number).bForward = kFacesLeft;
    arena.man(1, 1).bNowHp = 51;
    arena.man(1, 2).bNowHp = 50;
    arena.man(1, 3).bState = SOLDIER_STATE::MOVE;
    // The 99 misses. The three pairs that follow each hit with 0 and stay plain with 1, for 50
    // damage apiece: 51 health leaves 1, and 50 leaves nothing.
    arena.dice.wholes = {99, 0, 1, 0, 1, 0, 1};

    hitResult(field, arena.man(0), arena.man(1, 1));
    // A miss gives the AI's unit no target; the first hits after it do.
    EXPECT_FALSE(arena.unit(0).hasTarget()) << "after a miss";
    for (const int number : {1, 2, 3}) hitResult(field, arena.man(0), arena.man(1, number));

    EXPECT_EQ(arena.unit(0).bTargetUnit, 1);
    EXPECT_TRUE(arena.man(1, 1).alive());
    // The attacker stands to the right at 500, so the idle soldier turns to him. The third soldier
    // is on the move and keeps facing left.
    EXPECT_EQ(arena.man(1, 1).bForward, kFacesRight);
    EXPECT_EQ(arena.man(1, 2).bState, SOLDIER_STATE::DIE);
    EXPECT_EQ(arena.man(1, 3).bForward, kFacesLeft);
}

// The box is 80 by 60 around {40, 0}, so it runs from 0 to 80 and from -30 to 30. Soldiers at
// exactly 80 and exactly -30 are struck, the one at 80.5 is not. The check for reach, made on the
// same positions, still answers no, so the two must not share one comparison.
TEST(Strike, TakesTheEdgeThatReachLeavesOutAndFallsOnOneOrAll) {
    for (const int hitType : {0, 1}) {
        Arena arena;
        arena.add(SIDE::MY, {}).hitType = hitType;
        arena.add(SIDE::ENEMY, {900, 0});
        Battlefield& field = arena.start();
        soldier& self = arena.man(0, 0);
        arena.man(1, 0).moveTo({80, 0});
        arena.man(1, 1).moveTo({80.5F, 0});
        arena.man(1, 2).moveTo({40, -30});
        EXPECT_FALSE(checkEnemyAtk(field, arena.unit(0), self));

        // For hit type 0 this picks the second of the two candidates, soldier 8 rather than 6. For
        // hit type 1 nobody is picked, and the 1 is merely a draw that hits.
        arena.dice.wholes = {1};
        ASSERT_TRUE(strikeAround(field, self, {40, 0}));
        std::vector<int> struck;
        for (const auto& blow : arena.heard.blows) struck.push_back(blow.target);
        EXPECT_EQ(struck, hitType == 0 ? std::vector({8}) : std::vector({6, 8}));
    }
}

// The militia's run of 4.9 leaves them their full atkTime of 3, while the cavalry's run of 5 gives
// a cycle of 2.75 in place of 9. The last row has a cycle of 2, which ends before the archers'
// moment at 2.25, so no blow falls.
TEST(Strike, FallsOnceAtItsMomentOfTheCycle) {
    struct Case {
        int type;
        const char* image;
        float atkTime, run;
        std::vector<float> strikes;
        float length;
    };
    const Case cases[]{
        {kMilitia, "0", 3, 4.9F, {0.75F}, 3},  {kSpearmen, "18", 3, 0, {1.25F}, 3},
        {kCavalry, "2", 9, 5, {0.75F}, 2.75F}, {kArchers, "4", 3, 0, {2.25F}, 3},
        {kArchers, "4", 2, 0, {}, 2},
    };
    for (const Case& c : cases) {
        Arena arena;
        unitStr& unit = arena.add(SIDE::MY, {});
        unit.tIdx = c.type, unit.cImage = c.image, unit.atkTime = c.atkTime;
        arena.add(SIDE::ENEMY, {900, 0});
        Battlefield& field = arena.start();
        soldier& self = arena.man(0, 0);
        arena.man(1).moveTo({40, 0});
        self.bRunLength = c.run;
        ASSERT_TRUE(engage(field, arena.unit(0), self));

        std::vector<float> strikes;
        // Starts one step below zero because the first call begins the swing, which makes that
        // call time 0. Quarters are exact in binary, so the times can be compared without a
        // tolerance.
        float sinceSwing = -0.25F;
        while (self.attacking()) {
            actionSoldierAtk(field, arena.unit(0), self, 0.25F);
            sinceSwing += 0.25F;
            if (arena.heard.blows.size() > strikes.size()) strikes.push_back(sinceSwing);
        }
        EXPECT_EQ(strikes, c.strikes) << c.image;
        EXPECT_EQ(sinceSwing, c.length) << c.image;
        // The run is used up by the attack, even by one that was no charge.
        EXPECT_EQ(self.bRunLength, 0);
    }
}

// The search range of 100 is stretched by the losses: five survivors see 125 far, three see 250
// and the last one 350. The distance itself is still within reach, and one unit more is not.
TEST(Search, ReachesFurtherAsTheUnitThins) {
    const std::pair<int, float> reachBySurvivors[]{{6, 100}, {5, 125}, {4, 150},
                                                   {3, 250}, {2, 300}, {1, 350}};
    for (const auto& [survivors, reach] : reachBySurvivors) {
        Arena arena;
        arena.add(SIDE::MY, {});
        arena.add(SIDE::ENEMY, {900, 0});
        Battlefield& field = arena.start();
        // Soldier 0 is the one who searches, and he is among the survivors for every count in the
        // table.
        arena.leave(0, survivors);
        arena.man(1).moveTo({reach + 1, 0});
        EXPECT_FALSE(searchEnemySoldier(field, arena.unit(0), arena.man(0, 0))) << survivors;
        arena.man(1).moveTo({reach, 0});
        EXPECT_TRUE(searchEnemySoldier(field, arena.unit(0), arena.man(0, 0))) << survivors;
    }
}

// Two survivors see 300 far, so both enemies at about 200 are in reach. Our own soldier considers
// only the man of his target unit, a draw out of 1. Under the AI both are candidates in a draw out
// of 505: a 5 still takes the man of the other unit, a 6 the one of the target unit, who is thus
// by far the likelier.
TEST(Search, OnlyTheAisLastSoldiersLookBeyondTheirTargetUnit) {
    Arena arena;
    arena.add(SIDE::MY, {});
    arena.add(SIDE::ENEMY, {900, 0});
    arena.add(SIDE::ENEMY, {900, -300});
    Battlefield& field = arena.start();
    arena.leave(0, 2);
    arena.unit(0).bTargetUnit = 2;
    arena.man(1).moveTo({200, 0});
    arena.man(2).moveTo({200, 50});
    const auto draw = [&](int whole) {
        arena.dice.wholes = {whole};
        searchEnemySoldier(field, arena.unit(0), arena.man(0, 0));
        return arena.man(0, 0).bTargetSoldier;
    };

    EXPECT_EQ(draw(0), arena.man(2).idx);
    arena.unit(0).bAi = true;
    EXPECT_EQ(draw(5), arena.man(1).idx);
    EXPECT_EQ(draw(6), arena.man(2).idx);
    EXPECT_THAT(arena.dice.counts, ElementsAre(1, 505, 505));
}

}  // namespace
}  // namespace sixfold::battle
