/*
 * Places a few units in an Arena, lets one of ours take a single decision through checkAi, and
 * reads back its target, state, goal and the time to its next decision. The arena's dice can be
 * told what to answer and record the totals they were asked to draw from, so the tests see how
 * candidates were weighed as well as who was picked. A fresh arena is built for each case, because
 * a decision changes the unit.
 */
#include "scenes/battle/sim/unit_ai.h"

#include "tests/scenes/battle/sim/arena.h"

namespace sixfold::battle {
namespace {

using testing::ElementsAre;

constexpr Point kHere{0, -400};

/// Lets our unit 0, and nobody else, decide.
Unit& decide(Arena& arena, Battlefield& field) {
    for (Unit& unit : field.gUnit) unit.bAi = unit.idx == 0;
    checkAi(field, 0.1F);
    return arena.unit(0);
}

TEST(Ai, WeighsAnEnemyByPlaceAndKind) {
    struct Case {
        bool weShoot, theyShoot;
        float x, z;
        int weight;  // 0 for no candidate
        UNIT_STATE state;
        float nextDecision;
    };
    using enum UNIT_STATE;
    // Between melee units straight ahead, the weight is three times what the distance lacks of
    // 1500: 500 away gives 3 * 1000 = 3000, 400 away gives 3300. An archer as the target counts
    // four times as much, 12000. At 1500 a weight of 1 still keeps the enemy in the draw; at 1501
    // it is no candidate.
    const Case cases[]{
        {false, false, 500, 0, 3000, RUN, 3}, {false, false, 400, 0, 3300, RUN, 6},
        {false, true, 500, 0, 12000, RUN, 3}, {false, false, 240, 100, 680, RUN, 6},
        {false, false, 400, 300, 1, MOVE, 3}, {false, false, 1501, 0, 0, MOVE, 3},
        {true, true, 600, 0, 200, MOVE, 10},  {true, false, 600, 0, 2000, RUN, 10},
        {true, true, 300, 0, 700, MOVE, 10},  {true, true, 200, 0, 2000, RUN, 10},
        {true, true, 100, 0, 4500, RUN, 10},  {true, true, 1500, 0, 1, MOVE, 10},
        {true, true, 1501, 0, 0, MOVE, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        Arena arena;
        const Point there{c.x, kHere.z + c.z};
        c.weShoot ? arena.addArchers(SIDE::MY, kHere) : arena.add(SIDE::MY, kHere);
        c.theyShoot ? arena.addArchers(SIDE::ENEMY, there) : arena.add(SIDE::ENEMY, there);
        const Unit& unit = decide(arena, arena.start());

        // One candidate means one draw, with its weight as the total. With none the dice must not
        // be touched, so the expected list is empty.
        EXPECT_EQ(arena.dice.counts, std::vector<std::int64_t>(c.weight > 0 ? 1 : 0, c.weight));
        EXPECT_EQ(unit.hasTarget(), c.weight > 0);
        EXPECT_EQ(unit.bState, c.state);
        EXPECT_EQ(unit.bAiTimer, c.nextDecision);
    }
}

TEST(Ai, DrawsByRunningTotalAndDiscountsAComradesTarget) {
    // Unit 1, 500 away, would weigh 3000, but a comrade already aims at it and a tenth is left,
    // 300. Unit 2, 1000 away, keeps 1500. Draws up to 300 therefore pick unit 1, and 301 is the
    // first to pick unit 2.
    for (const auto& [draw, target] : {std::pair{300, 1}, std::pair{301, 2}}) {
        Arena arena;
        arena.add(SIDE::MY, kHere);
        arena.add(SIDE::ENEMY, {500, kHere.z});
        arena.add(SIDE::ENEMY, {1000, kHere.z});
        arena.add(SIDE::MY, {-600, -100});
        Battlefield& field = arena.start();
        arena.unit(3).bTargetUnit = 1;
        arena.dice.wholes = {draw};
        EXPECT_EQ(decide(arena, field).bTargetUnit, target);
        EXPECT_THAT(arena.dice.counts, ElementsAre(300 + 1500));
    }
}

TEST(Ai, WithNobodyInSightAdvancesWithinTheFieldOrWaitsWhenFarStronger) {
    for (const int comrades : {1, 2}) {
        Arena arena;
        arena.add(SIDE::MY, {1000, -5});
        arena.add(SIDE::ENEMY, {-1000, -400});
        for (int count = 0; count < comrades; ++count) arena.add(SIDE::MY, {0, -700});
        arena.dice.shares = {0.5F, 1};
        const Unit& unit = decide(arena, arena.start());

        // The enemy is 2000 to the left, out of sight. Two units against one advance, three
        // against one wait. The goal's depth starts from -5 and stops at 0, the edge of the field.
        EXPECT_EQ(unit.bForward, kFacesLeft);
        EXPECT_EQ(unit.bState, comrades == 1 ? UNIT_STATE::MOVE : UNIT_STATE::STAY);
        EXPECT_EQ(unit.goal(), comrades == 1 ? Point({750, 0}) : unit.pos());
    }
}

TEST(Ai, StepsRoundAComradeOrGivesUpForASecond) {
    struct Case {
        std::vector<float> rowsTaken;
        float goalZ, nextDecision;
    };
    // A row counts as taken when a comrade stands 40 from it: -260 blocks the step to -300, and
    // -540 the one to -500. With both blocked the unit keeps its row and decides again after 1
    // second instead of 4.
    for (const Case& c :
         {Case{{-400}, -300, 4}, Case{{-400, -260}, -500, 4}, Case{{-400, -260, -540}, -400, 1}}) {
        Arena arena;
        arena.add(SIDE::MY, kHere);
        arena.add(SIDE::ENEMY, {900, kHere.z});
        for (const float row : c.rowsTaken) arena.add(SIDE::MY, {150, row});
        const Unit& unit = decide(arena, arena.start());

        EXPECT_FALSE(unit.hasTarget());
        EXPECT_EQ(unit.bMovZ, c.goalZ);
        EXPECT_EQ(unit.bAiTimer, c.nextDecision);
    }
}

}  // namespace
}  // namespace sixfold::battle
