/*
 * Checks the rules of units on the field, from loading and placement through marching, orders and
 * reinforcement to the naming of a winner. Arena's load() leaves the units unplaced, for tests
 * about placement or about sides that bring nobody; start() stands the ready ones on their points
 * and sets the fight going. Movement and the delay before a winner are then driven through march()
 * in fixed steps.
 */
#include "scenes/battle/sim/fight.h"
#include "scenes/battle/sim/orders.h"
#include "scenes/battle/sim/outcome.h"
#include "scenes/battle/sim/unit_movement.h"
#include "tests/scenes/battle/sim/arena.h"

namespace sixfold::battle {
namespace {

using enum UNIT_STATE;

// An eighth of a second is exact in binary, so the remainder reaches exactly 0 and one second is
// always eight steps.
void march(Battlefield& field, float seconds) {
    for (float left = seconds; left > 0; left -= 0.125F) updateFightFieldUnit(field, 0.125F);
}

// The empty record in front adds no soldiers, so only six are listed. The first soldier gets a
// fifth more, 105 to 126 and 333 to 399.6, cut to 399. The entries 7 and 9 in slots 0 and 2 go
// with a tenth more for soldiers 1 and 3, and 115.5 is cut to 115. The entry in the last slot
// raises nobody.
TEST(Loading, RanksTheSoldiersAndSkipsEmptyRecords) {
    Arena arena;
    arena.armies.sUnit.emplace_back();
    unitStr& unit = arena.add(SIDE::MY, {});
    unit.atk = 105, unit.hp = 333, unit.subHeroIdx = {7, -1, 9, -1, -1, 4};
    std::vector<std::pair<int, int>> stats;
    for (const soldier& self : arena.load().gSoldier) stats.emplace_back(self.bAtk, self.bNowHp);
    EXPECT_EQ(stats,
              (decltype(stats){{126, 399}, {115, 366}, {105, 333}, {115, 366}, {105, 333}, {105, 333}}));
}

// Eight tiles share a total weight of 404, four of them with 1 and four with 100. For our type 3
// the light ones come first: draws 1 to 4 take tiles 0 to 3, 5 to 104 tile 4, and 305 is the first
// for tile 7. Type 4 has it the other way round on our side, so 101 is the first draw for tile 1,
// and a type of -1 is treated likewise.
TEST(Placement, DrawsATileByWeight) {
    struct Case {
        SIDE side;
        int type, draw, tile;
    };
    const Case cases[]{{SIDE::MY, 0, 1, 0},       {SIDE::MY, 0, 4, 3},    {SIDE::MY, 3, 5, 4},
                       {SIDE::MY, 3, 305, 7},     {SIDE::MY, 4, 101, 1},  {SIDE::MY, -1, 101, 1},
                       {SIDE::ENEMY, 2, 100, 28}, {SIDE::ENEMY, 4, 5, 32}};
    for (const Case& c : cases) {
        Arena arena;
        arena.add(c.side, {}).tIdx = c.type;
        arena.dice.wholes = {c.draw};
        setAutoArrangementUnit(arena.load());
        EXPECT_EQ(arena.unit(0).bArPoint, c.tile) << &c - cases;
        EXPECT_EQ(arena.dice.counts.at(0), 404);
    }
}

// The unit without health is retired and takes up no tile. The next eight fill the enemy's tiles
// from 28 on, as the dice draw the lowest, so the eighth stands on 35 and nothing is left for the
// ninth.
TEST(Placement, RetiresTheSpentAndKeepsTheNinthInReserve) {
    Arena arena;
    arena.add(SIDE::ENEMY, {}).hp = 0;
    for (int count = 0; count < 9; ++count) arena.add(SIDE::ENEMY, {});
    setAutoArrangementUnit(arena.load());
    EXPECT_EQ(arena.unit(0).bState, RETIRE);
    EXPECT_FALSE(arena.unit(0).spawned);
    EXPECT_EQ(arena.unit(8).bArPoint, 35);
    EXPECT_EQ(arena.unit(9).bState, RESERVE);
}

// The second soldier of ours stands at +70 and +30 from the unit's point, and the enemy's at -70
// and -30, so both axes are turned. Formation 7 gives the same spot as formation 0.
TEST(Placement, StandsSoldiersInFormationTurnedForTheEnemy) {
    struct Case {
        SIDE side;
        const char* image;
        int formation;
        Point second;
    };
    const Case cases[]{{SIDE::MY, "1", 0, {170, -270}},
                       {SIDE::ENEMY, "1", 0, {30, -330}},
                       {SIDE::MY, "1", 1, {100, -335}},
                       {SIDE::MY, "1", 7, {170, -270}},
                       {SIDE::MY, "15", 2, {100, -360}}};
    for (const Case& c : cases) {
        Arena arena;
        unitStr& unit = arena.add(c.side, {100, -300});
        unit.cImage = c.image, unit.formation = c.formation;
        arena.start();
        EXPECT_EQ(arena.man(0).at, c.second) << &c - cases;
    }
}

TEST(Movement, AUnitRunsUntilItsStaminaIsGoneThenWalksAndGathers) {
    Arena arena;
    arena.add(SIDE::MY, {0, -400}).stamina = 25;
    Battlefield& field = arena.start();
    Unit& unit = arena.unit(0);
    // The walk is ordered first, and the change of pace then turns it into a run.
    orderWalk(field, unit, {100, -400});
    ASSERT_TRUE(orderPaceChange(field, unit));
    march(field, 1);
    EXPECT_EQ(unit.bPosX, 15);
    EXPECT_EQ(arena.man(0).bRunLength, 15);
    march(field, 3);
    // With the stamina used up the unit falls back to MOVE, but keeps heading for its goal.
    EXPECT_EQ(unit.bState, MOVE);
    EXPECT_NEAR(unit.bPosX, 50, 1);
    EXPECT_EQ(arena.man(0).bNowStamina, 0);

    march(field, 6);
    EXPECT_EQ(unit.bState, WAIT);
    // The unit counts as arrived about 20 short of its goal at 100. Once it stands, the soldiers
    // close up to their formation spots and win back some stamina.
    EXPECT_NEAR(unit.bPosX, 80, 1.25F);
    EXPECT_EQ(arena.man(0).at, formationSpot(unit, arena.man(0)));
    EXPECT_NEAR(arena.man(0).bNowStamina, 7.5F, 1);
}

// Five soldiers in the way stop six, four do not, and two do not stop two, so equal numbers alone
// are not enough. In the last case the full enemy unit stands at 75 while ours walks the other
// way, and is not held.
TEST(Movement, OnlyAnEnemyThatCanHoldItsLineBlocks) {
    struct Case {
        int ours, theirs;
        float goalX;
        UNIT_STATE state;
    };
    for (const Case& c :
         {Case{6, 5, 500, HOLDMOVE}, Case{6, 4, 500, MOVE}, Case{2, 2, 500, MOVE}, Case{6, 6, -500, MOVE}}) {
        Arena arena;
        arena.add(SIDE::MY, {});
        arena.add(SIDE::ENEMY, {75, 0});
        Battlefield& field = arena.start();
        arena.leave(0, c.ours);
        arena.leave(1, c.theirs);
        orderWalk(field, arena.unit(0), {c.goalX, 0});
        march(field, 0.125F);
        EXPECT_EQ(arena.unit(0).bState, c.state) << c.ours << " against " << c.theirs;
    }
}

TEST(Orders, TheFightTakesInThePlacedUnitsThatStandOrWalk) {
    const std::vector<std::pair<UNIT_STATE, UNIT_STATE>> cases{
        {ONFIELD, WAIT}, {WAIT, WAIT}, {MOVE, WAIT}, {STAY, STAY}, {RUN, RUN}, {RETIRE, RETIRE}};
    Arena arena;
    for (std::size_t i = 0; i < cases.size(); ++i) arena.add(SIDE::MY, {});
    arena.add(SIDE::ENEMY, {500, 0});
    // Loaded and not started, because start() would put all of them into WAIT and hide the states
    // under test.
    Battlefield& field = arena.load();
    for (std::size_t i = 0; i < cases.size(); ++i) onFieldUnit(field, field.gUnit[i], {}, cases[i].first);
    startFightUnit(field);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(field.gUnit[i].bState, cases[i].second) << i;
    EXPECT_EQ(field.gUnit.back().bState, READY) << "never placed";
}

TEST(Orders, NeitherMoveTheImmobileNorRaiseTheRetired) {
    Arena arena;
    arena.add(SIDE::MY, {}).mov = 0;
    arena.add(SIDE::ENEMY, {-500, 0});
    arena.add(SIDE::MY, {}).bState = RETIRE;
    Battlefield& field = arena.start();

    // The order is accepted although the unit cannot move: it stays in WAIT, takes the target and
    // turns left to the enemy at -500.
    EXPECT_TRUE(orderAttack(field, arena.unit(0), arena.unit(1)));
    EXPECT_EQ(std::tuple(arena.unit(0).bState, arena.unit(0).bForward, arena.unit(0).bTargetUnit),
              std::tuple(WAIT, kFacesLeft, 1));
    EXPECT_FALSE(orderFormation(field, arena.unit(0), 1)) << "militia know one formation";
    EXPECT_FALSE(orderWalk(field, arena.unit(2), {100, 0}));
    EXPECT_FALSE(orderAttack(field, arena.unit(1), arena.unit(2)));
}

// Three enemies are on the field, so three places are open and units 3, 4 and 5 try for them. Unit
// 4 finds its entry taken and goes back to the reserve, but its attempt is spent: unit 6 does not
// step in for it. The next check has one place open and gives it to unit 4, which makes six, and
// the check after that brings nobody.
TEST(Reinforcement, FillsUpToSixAndRetriesATakenEntry) {
    Arena arena;
    for (int count = 0; count < 3; ++count) arena.add(SIDE::ENEMY, {});
    for (int count = 0; count < 4; ++count) arena.add(SIDE::ENEMY, {}).bState = RESERVE;
    arena.add(SIDE::MY, {}).bState = RESERVE;
    Battlefield& field = arena.start();
    const auto states = [&] {
        return std::vector{arena.unit(3).bState, arena.unit(4).bState, arena.unit(5).bState,
                           arena.unit(6).bState};
    };

    // Ours draws first. The enemy's second lands beside its first.
    arena.dice.shares = {1, 1, 0, 0, 0.5F, 0.125F, 0, 1};
    checkReinforcement(field);
    EXPECT_EQ(arena.unit(7).at, Point({-1200, -750}));
    EXPECT_EQ(arena.unit(3).at, Point({1050, -70}));
    EXPECT_EQ(states(), std::vector({WAIT, RESERVE, WAIT, RESERVE}));

    arena.dice.shares = {0, 0.5F};
    checkReinforcement(field);
    checkReinforcement(field);
    EXPECT_EQ(states(), std::vector({WAIT, WAIT, WAIT, RESERVE}));
}

// The loss of the gunner is enough, though the other five soldiers of the unit still stand. After
// 17 steps, 2.125 seconds, no winner is named; the eighteenth step names one.
TEST(Winner, IsNamedTwoSecondsAfterTheGunnerFalls) {
    Arena arena;
    arena.add(SIDE::MY, {-900, 0}).atkKind = 1;
    arena.add(SIDE::ENEMY, {900, 0});
    Battlefield& field = arena.start();
    arena.man(0, kGunner).bNowHp = 0;
    arena.man(0, kGunner).beginAction(SOLDIER_STATE::DIE);

    march(field, 2.125F);
    EXPECT_EQ(field.win, SIDE::NONE);
    march(field, 0.125F);
    EXPECT_EQ(field.win, SIDE::ENEMY);
    EXPECT_EQ(arena.man(1).animation, Animation::Victory);
}

// No unit is placed here, so the sides are judged by what they brought. A unit in reserve still
// counts for its side, which is why the last case stays open.
TEST(Winner, IsNamedAtOnceWhenASideBringsNobodyAndADrawIsOurs) {
    struct Case {
        int ourHp, theirHp;
        UNIT_STATE theirState;
        SIDE winner;
    };
    for (const Case& c :
         {Case{0, 9, READY, SIDE::ENEMY}, Case{0, 0, READY, SIDE::MY}, Case{9, 9, RESERVE, SIDE::NONE}}) {
        Arena arena;
        arena.add(SIDE::MY, {}).hp = c.ourHp;
        arena.add(SIDE::ENEMY, {}).hp = c.theirHp;
        arena.armies.sUnit[1].bState = c.theirState;
        Battlefield& field = arena.load();
        playBattle(field, 0.01F);
        EXPECT_EQ(field.win, c.winner);
    }
}

// With no enemy at all the fight is decided from the start, yet it goes on at steps 13, 14 and 20
// and ends only at 21. Step 14 alone marks the lesson as correct.
TEST(Winner, WaitsForTheTutorial) {
    for (const int step : {13, 14, 20, 21}) {
        Arena arena;
        arena.add(SIDE::MY, {});
        Battlefield& field = arena.start(BattleKind::Tutorial);
        field.tutoNum = step;
        endIfDecided(field);
        EXPECT_EQ(field.tutoCorrect, step == 14);
        EXPECT_EQ(field.fighting, step != 21);
    }
}

}  // namespace
}  // namespace sixfold::battle
