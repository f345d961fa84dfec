/*
 * Follows a bullet from the slot it takes in the field's pool to the blow at its aim. makeBullet
 * takes the slot, shotBullet sends the bullet off, and updateBullet moves it on until it strikes
 * or expires and the slot is free again. Most tests step it by hand; the last lets the soldiers'
 * own update do the shooting.
 */
#include "scenes/battle/sim/bullets.h"

#include "scenes/battle/sim/soldier_step.h"
#include "tests/scenes/battle/sim/arena.h"

namespace sixfold::battle {
namespace {

using testing::ElementsAre;

// A slot whose idx is kNone is free, so this also counts bullets that are made but not yet shot.
auto bulletsInUse(const Battlefield& field) {
    return std::ranges::count_if(field.gBullet, [](const bullet& shot) { return shot.idx != kNone; });
}

/// Our unit 0 shoots, from its soldier 0 at the origin, at the only soldier of enemy unit 1.
Battlefield& range(Arena& arena, const char* image, float length) {
    arena.addArchers(SIDE::MY, {}).cImage = image;
    arena.add(SIDE::ENEMY, {length, 0});
    Battlefield& field = arena.start();
    arena.leave(1, 1);
    // The formation spot is overridden so that the distance flown is exactly the given length.
    arena.man(0, 0).moveTo({});
    makeBullet(field, arena.man(0, 0));
    return field;
}

// At a range of 1000 the seconds give the speed: image "4" needs 1.0, image "5" 0.77, which is
// about 1300 a second.
TEST(Bullet, ArcsToItsAimAndStrikesOnce) {
    struct Case {
        const char* image;
        float apex, seconds;
        std::vector<Effect> effects;
    };
    const Case cases[]{
        {"4", 100, 1.0F},
        {"5", 150, 0.77F},
        {"10", 200, 0.91F},
        {"104", 100, 1.33F, {Effect::MagicBurst}},
        {"15", 300, 0.86F, {Effect::Explosion}},
        {"20", 250, 0.74F, {Effect::Explosion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        Arena arena;
        Battlefield& field = range(arena, c.image, 1000);
        shotBullet(field, arena.man(0, 0), arena.man(1, 0).at);
        // The steps are small so that the highest point is met within 0.1.
        float apex = 0, seconds = 0;
        for (; bulletsInUse(field) > 0; seconds += 0.005F) {
            updateBullet(field, 0.005F);
            apex = std::max(apex, field.gBullet[0].at.y);
        }
        EXPECT_NEAR(apex, c.apex, 0.1F);
        // The bullet strikes once it is near its aim, so it may be up to a tenth early but not
        // late.
        EXPECT_THAT(seconds / c.seconds, testing::AllOf(testing::Gt(0.9F), testing::Le(1.F)));
        EXPECT_EQ(arena.heard.blows.size(), 1U);
        EXPECT_EQ(arena.heard.effects, c.effects);
    }
}

// Image "5" covers 390 in a frame of 0.3 seconds. A range of 840 is 2.15 frames, so the third one
// ends it; 3000 is 7.69 frames, so the eighth does. Even a range of 0 takes one frame.
TEST(Bullet, ArrivesWhateverTheFrameTimeOrTheRange) {
    for (const float length : {0.F, 60.F, 840.F, 3000.F}) {
        Arena arena;
        Battlefield& field = range(arena, "5", length);
        shotBullet(field, arena.man(0, 0), arena.man(1, 0).at);
        int frames = 0;
        for (; bulletsInUse(field) > 0; ++frames) updateBullet(field, 0.3F);
        EXPECT_EQ(frames, static_cast<int>(length / 1300 / 0.3F) + 1) << length;
        EXPECT_EQ(arena.heard.blows.size(), 1U) << length;
    }
}

TEST(Bullet, StrikesAStepAfterItsPathEndsNearItsAimOrAsItStepsOverIt) {
    // An archer's bullet covers 1000 a second; the last step before the end is too far out and too high to
    // strike, and the step past the end lands 5 or 60 beyond the aim.
    struct Case {
        float frame, length;
        int steps;
    };
    // Steps of 60 reach 420 and then 480, which is 5 past an aim at 475; the blow follows one step
    // later, the ninth. Steps of 120 reach 360 and then 480, 60 past an aim at 420, and the blow
    // falls in that same fourth step.
    for (const Case c : {Case{0.06F, 475, 9}, Case{0.12F, 420, 4}}) {
        Arena arena;
        Battlefield& field = range(arena, "4", c.length);
        shotBullet(field, arena.man(0, 0), arena.man(1, 0).at);
        int steps = 0;
        // The limit of 100 makes a bullet that never ends fail the test instead of hanging it.
        for (; bulletsInUse(field) > 0 && steps < 100; ++steps) updateBullet(field, c.frame);
        EXPECT_EQ(steps, c.steps) << c.length;
        EXPECT_EQ(arena.heard.blows.size(), 1U) << c.length;
    }
}

TEST(Bullet, StrikesNobodyWhoLeftItsAimNorWhoComesBackToIt) {
    // At four times the speed the bullet steps about 130, past the box of 100 around its aim.
    struct Case {
        float frame, length;
    };
    for (const Case c : {Case{0.1F, 500}, Case{4.F / 30, 1000}}) {
        Arena arena;
        Battlefield& field = range(arena, "4", c.length);
        shotBullet(field, arena.man(0, 0), arena.man(1, 0).at);
        // The attack is 80 wide, so it covers 40 to either side of the aim, and 41 is just
        // outside.
        arena.man(1, 0).moveTo({c.length + 41, 0});
        for (int frame = 0; frame < 12; ++frame) updateBullet(field, c.frame);
        EXPECT_EQ(bulletsInUse(field), 0) << c.length;
        arena.man(1, 0).moveTo({c.length, 0});
        for (int frame = 0; frame < 12; ++frame) updateBullet(field, c.frame);
        EXPECT_TRUE(arena.heard.blows.empty()) << c.length;
    }
}

// One bullet is in flight, so thirty more calls find 23 free slots and the rest get none. The
// counter, set to 10000, starts over and ends at 28.
TEST(Bullet, WaitsInAPoolOfFixedSizeAndGoesWithItsShooterUnlessReleased) {
    Arena arena;
    Battlefield& field = range(arena, "4", 500);
    shotBullet(field, arena.man(0, 0), arena.man(1, 0).at);
    field.bulletIdx = 10000;
    for (int count = 0; count < 30; ++count) makeBullet(field, arena.man(0, 0));
    EXPECT_EQ(bulletsInUse(field), 24);
    EXPECT_EQ(field.bulletIdx, 28);

    // With the shooters gone the 23 waiting bullets vanish, while the one already released flies
    // on and lands the single blow.
    arena.leave(0, 0);
    for (int frame = 0; frame < 10; ++frame) updateBullet(field, 0.1F);
    EXPECT_EQ(bulletsInUse(field), 0);
    EXPECT_EQ(arena.heard.blows.size(), 1U);
}

TEST(Bullet, IsReleasedAtItsMomentByThoseWhoShoot) {
    struct Case {
        int atkKind;
        const char* image;
        float release;
        int shots;
    };
    // Kind 0 shoots with all six soldiers, kind 1 with one, and kind 2 not at all.
    for (const Case& c : {Case{0, "4", 2, 6}, Case{1, "20", 1.9F, 1}, Case{2, "4", 2, 0}}) {
        Arena arena;
        unitStr& unit = arena.addArchers(SIDE::MY, {});
        unit.atkKind = c.atkKind, unit.cImage = c.image;
        arena.add(SIDE::ENEMY, {600, 0});
        Battlefield& field = arena.start();
        // The soldiers engage, swing, and wait for the moment.
        for (const float seconds : {0.F, 0.F, c.release})
            updateFightFieldSoldier(field, arena.unit(0), seconds);
        // The release time itself is not enough; it takes the further 0.01 seconds.
        EXPECT_EQ(std::ranges::count(field.gBullet, true, &bullet::visible), 0);
        updateFightFieldSoldier(field, arena.unit(0), 0.01F);
        EXPECT_EQ(std::ranges::count(field.gBullet, true, &bullet::visible), c.shots);
        // Six soldiers each choose once among six enemies. No draw for a hit has been made, since
        // the bullets are still in the air.
        EXPECT_THAT(arena.dice.counts, ElementsAre(6, 6, 6, 6, 6, 6));
    }
}

}  // namespace
}  // namespace sixfold::battle
