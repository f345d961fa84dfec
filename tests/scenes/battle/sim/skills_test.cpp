/*
 * Builds small armies in an Arena, sets skills off and compares a soldier's six battle stats and
 * his unit's numbers while the effect runs and after it. Units and skills are added first, start()
 * then gives the Battlefield, and only after that are men changed and skills triggered, by
 * activeSkill or by letting the timers run. Reading the stats stands for striking a blow and uses
 * up charges, so the number and order of reads matter. The banner test reads what the arena heard
 * instead.
 */
#include "scenes/battle/sim/skills.h"

#include "scenes/battle/sim/skill_banners.h"
#include "tests/scenes/battle/sim/arena.h"

namespace sixfold::battle {
namespace {

// Attack, hit, critical, parry, short and long defence.
using Stats = std::array<int, 6>;
constexpr Stats kPlain{100, 100, 100, 100, 100, 100};

// Not a plain getter: each call counts as one blow and spends a charge of a charged skill, so two
// calls for the same man can give different answers.
Stats statsForABlow(const Battlefield& field, soldier& self) {
    updateSkillStat(field, self);
    return {self.bAtk, self.bHit, self.bCri, self.bPar, self.bsDef, self.blDef};
}

void pass(Battlefield& field, float seconds) {
    // An eighth of a second is exact in binary, so the steps add up without drift: 4.75 seconds
    // are exactly 38 steps.
    for (float left = seconds; left > 0; left -= 0.125F) updateSkillTimer(field, 0.125F);
}

TEST(Skill, EveryKindActsWhileItRunsAndLeavesNothingBehind) {
    struct Case {
        Stats stats = kPlain;
        int charges = 0;  // none: it lasts as long as it runs
        int hp = 500, mov = 100;
        float stamina = 100, atkTime = 10, atkSizeX = 80;
    };
    // By kind, with the values 25 and 10.
    const Case cases[]{
        {{100, 100, 100, 100, 125, 125}},
        {.hp = 750},
        {{125, 100, 100, 90, 100, 100}},
        {{100, 125, 100, 110, 100, 100}},
        {.stats = {110, 110, 100, 100, 100, 100}, .charges = 1, .stamina = 25},
        {.stats = {100, 100, 100, 110, 100, 100}, .mov = 125},
        {},
        {{100, 100, 100, 100, 125, 125}},
        {{125, 125, 100, 100, 100, 100}, 1},
        {.stats = {100, 125, 125, 100, 100, 100}, .atkTime = 11},
        {{125, 125, 125, 100, 100, 100}, 1},
        {{125, 100, 125, 100, 100, 100}, 3},
        {.atkTime = 8},
        {.atkSizeX = 100},
        {{100, 125, 100, 100, 100, 100}},
    };
    static_assert(std::size(cases) == 15);
    for (int kind = 0; kind < std::ssize(cases); ++kind) {
        SCOPED_TRACE(kind);
        const Case& c = cases[kind];
        Arena arena;
        arena.add(SIDE::MY, {0, -300});
        // This comrade's skill is never triggered, so its 99 must not show up in any result below.
        arena.addSkill(14, 99);
        arena.add(SIDE::MY, {}).atkTime = 10;
        arena.addSkill(kind, 25, 10);
        arena.add(SIDE::ENEMY, {900, 0});
        Battlefield& field = arena.start();
        Unit& unit = arena.unit(1);
        soldier& self = arena.man(1);
        // Below the maximum, so that kind 1 has room to heal: it brings 500 to 750, and the other
        // kinds must leave 500 alone.
        self.bNowHp = 500;
        // Kind 4 gives its bonus only to a man who is charging; the next test covers one who is
        // not.
        self.bState = SOLDIER_STATE::CHARGE;

        activeSkill(field, unit);
        // With the 0.25 further down this makes five seconds: the effect must still hold at 4.75
        // and be gone at 5.
        pass(field, 4.75F);
        for (int blow = 0; blow < std::max(c.charges, 1); ++blow)
            EXPECT_EQ(statsForABlow(field, self), c.stats);
        // One blow more than there are charges: kind 11 gives its stats three times and plain ones
        // the fourth time, while a kind without charges goes on.
        EXPECT_EQ(statsForABlow(field, self), c.charges > 0 ? kPlain : c.stats);
        EXPECT_EQ(statsForABlow(field, arena.man(0)), kind == 3 ? c.stats : kPlain) << "a comrade";
        EXPECT_EQ(statsForABlow(field, arena.man(2)), kPlain) << "an enemy";
        EXPECT_EQ(std::tie(self.bNowHp, self.bNowStamina, unit.mov, unit.atkTime, unit.atkSizeX),
                  std::tie(c.hp, c.stamina, c.mov, c.atkTime, c.atkSizeX));

        pass(field, 0.25F);
        EXPECT_EQ(statsForABlow(field, self), kPlain);
        EXPECT_EQ(std::tie(unit.mov, unit.atkTime, unit.atkSizeX, unit.atkSizeZ),
                  std::tuple(100, 10, 80, 60));
    }
}

TEST(Skill, KeepsToWhomAndWhenItIsMeantFor) {
    Arena arena;
    for (const int kind : {6, 4, 1, 5}) {
        arena.add(SIDE::MY, {});
        arena.addSkill(kind, 50, 50);
    }
    Battlefield& field = arena.start(BattleKind::Test);
    arena.leave(2, 5);
    arena.man(2).bNowHp = 900;
    for (Unit& unit : field.gUnit) activeSkill(field, unit);

    EXPECT_EQ(statsForABlow(field, arena.man(0, 0)), (Stats{180, 180, 120, 180, 120, 120}))
        << "the hero himself";
    EXPECT_EQ(statsForABlow(field, arena.man(1)), kPlain) << "not charging";
    EXPECT_EQ(arena.man(1).bNowSkillCnt, 1);
    // At the rate of the table above, 50 is worth 500 points, so 900 is cut off at 1000. A man at
    // 0 is not healed.
    EXPECT_EQ(arena.man(2).bNowHp, 1000);
    EXPECT_EQ(arena.man(2, 5).bNowHp, 0);
    EXPECT_EQ(arena.unit(3).mov, 100) << "the built-in battles change no unit";
}

TEST(Skill, TheEnemyUsesItOnTimeAndTheTimersStopWithTheUnit) {
    Arena arena;
    arena.add(SIDE::ENEMY, {});
    arena.addSkill(0, 10).startTime = 5;
    arena.add(SIDE::MY, {});
    arena.addSkill(0, 10);
    Battlefield& field = arena.start();

    pass(field, 5);
    // At exactly five seconds the skill has not gone off yet. The first use comes after that, the
    // second between 25 and 26 seconds.
    EXPECT_EQ(field.gSkill[0].bCount, 0);
    pass(field, 20);
    EXPECT_EQ(field.gSkill[0].bCount, 1);
    pass(field, 1);
    EXPECT_EQ(field.gSkill[0].bCount, 2);
    EXPECT_EQ(field.gSkill[1].bCount, 0) << "ours waits for a tap";

    arena.unit(0).bState = UNIT_STATE::RETIRE;
    pass(field, 30);
    EXPECT_EQ(field.gSkill[0].bSkTimer, 4);
}

TEST(Skill, ABannerIsRaisedOverAnotherOnlyWhenFourLevelsStronger) {
    for (const int level : {4, 5}) {
        Arena arena;
        arena.add(SIDE::MY, {});
        arena.addSkill(3, 10);
        arena.add(SIDE::ENEMY, {});
        arena.addSkill(3, 20).nowLv = level;
        Battlefield& field = arena.start();
        activeSkill(field, arena.unit(0));
        pass(field, 1);
        // The enemy needs no activeSkill call, its timer decides. Level 5 is just enough to raise
        // a second banner; at level 4 it holds back.
        EXPECT_EQ(field.gSkill[1].bCount, level == 5 ? 1 : 0);
    }
}

TEST(SkillBanner, QueuesBehindItsSideAndNeverOutstays) {
    Arena arena;
    for (int count = 0; count < 3; ++count) {
        arena.add(SIDE::ENEMY, {});
        arena.addSkill(0, 10);
    }
    arena.armies.sHero[2].image1 = "-1";
    Battlefield& field = arena.start();

    pass(field, 0.625F);
    EXPECT_EQ(arena.heard.banners, 2);
    EXPECT_EQ(std::tuple(arena.heard.lastPose.x, arena.heard.lastPose.y, arena.heard.lastPose.alpha),
              std::tuple(500, -150, 255));
    EXPECT_FALSE(field.gSkill[2].bAct) << "it has no picture";

    // Makes the first skill ready again, so the next step uses it while its banner is still up.
    // The count must stay at 2, not grow to 3.
    field.gSkill[0].bReTimer = 0;
    pass(field, 0.125F);
    EXPECT_EQ(arena.heard.banners, 2) << "used again";
    pass(field, 3);
    EXPECT_EQ(arena.heard.banners, 0);
}

}  // namespace
}  // namespace sixfold::battle
