/*
 * Plays the battle scene through scripted taps, drags and frames, and compares the screen with the
 * battlefield behind it. Tests open the scene in its arranging phase or call fight() to get into
 * combat, then act on nodes by path and read selection, notices, camera and units. Options and
 * handed-over units are read while the scene opens, so a test changes them before that. Most taps
 * are followed by two frames, which lets the scene react before anything is checked.
 */
#include "engine/engine.h"
#include "engine/space/camera.h"
#include "scenes/battle/sim/placement.h"
#include "tests/scenes/battle/stage_battle_fixture.h"

namespace sixfold::battle {
namespace {

class BattleScene : public StageBattleTest {
protected:
    void fight(bool automatic) {
        game.game().settings.setInt(myPrefs::uAuto, automatic);
        open();
        // On the nearest row, where nobody stands in front of them.
        for (Unit& other : scene().field.gUnit) {
            // Whoever holds tile 7 changes places with unit 0, so the move below finds the tile
            // free of others.
            if (other.bArPoint == 7) swapTiles(scene().field, other, unit(0));
        }
        moveToTile(scene().field, unit(0), 7);
        // Clears any notice left from arranging, so that a later one comes from the test's own
        // taps.
        scene().notice.delNotice();
        scene().setStart();
        ASSERT_TRUE(game.play("wait state 3; frames 2"));
    }
    // A failed assertion here ends only this helper, not the calling test, which goes on to its
    // own checks.
    void tap(const std::string& path) { ASSERT_TRUE(game.play("tap fieldObj/Stage/" + path + "; frames 2")); }
    /// Empty when none is showing.
    std::string notice() {
        return game.node("panelMain/Notice").shown() ? game.node("panelMain/Notice/Text").text() : "";
    }
    std::string text(int id) { return game.game().texts.getText(id); }

    Camera& camera() { return game.node("fieldObj").camera(); }
    float timeScale() { return game.engine().clock.timeScale; }
};

TEST_F(BattleScene, WritesMissingOptionsAndMendsWildOnes) {
    open();
    EXPECT_EQ(game.game().settings.getInt(myPrefs::uAutoSkill), 1);
    EXPECT_EQ(timeScale(), 2);

    game.game().settings.setInt(myPrefs::uSpeed, 7);
    game.game().settings.setInt(myPrefs::uAuto, 5);
    open();
    // A stored speed of 7 becomes 1.5, not the 2 that a missing option gets, and a stored 5 for
    // automatic play counts as on.
    EXPECT_EQ(timeScale(), 1.5F);
    EXPECT_TRUE(unit(0).bAi);
}

TEST_F(BattleScene, ArrangesByTapping) {
    // Two units on the front column leave the one behind it free.
    auto& units = game.stores().handOver.sUnit;
    // Our units are the first six entries, so this keeps two of them and the enemies after them.
    units.erase(units.begin() + 2, units.begin() + 6);
    open();
    const auto tiles = [&] { return std::pair(unit(0).bArPoint, unit(1).bArPoint); };
    const auto [first, second] = tiles();

    tap("TileMap/Tile_2");
    EXPECT_EQ(notice(), text(ENUM_UI::BATTLENOTICE5));
    tap("SolView/Sol_0");
    EXPECT_EQ(scene().selectedUnit(), &unit(0));
    // With one unit selected, a tap on another of ours swaps their tiles and ends the selection.
    tap("UnitView/Unit_1");
    EXPECT_EQ(tiles(), std::pair(second, first));
    EXPECT_EQ(scene().selectedUnit(), nullptr);

    tap("UnitView/Unit_0");
    // Tile 30 is refused, and the unit stays where it was. The selection survives this, since the
    // next tap on a tile still moves the unit.
    scene().input.checkTile.post(30);
    ASSERT_TRUE(game.play("frames 1"));
    EXPECT_EQ(unit(0).bArPoint, second);
    tap("TileMap/Tile_2");
    EXPECT_EQ(unit(0).at, tilePosition(2));
    EXPECT_EQ(notice(), "");
}

TEST_F(BattleScene, TapsPassOverAUnitThatSatOut) {
    // Without hit points before the start, the unit gets no node, and choosing it on the board
    // must select nothing.
    game.stores().handOver.sUnit[1].hp = 0;
    open();
    scene().input.selUIUnit(1);
    ASSERT_TRUE(game.play("frames 2"));
    EXPECT_EQ(scene().selectedUnit(), nullptr);
    EXPECT_EQ(game.node("fieldObj/Stage/UnitView").find("Unit_1"), nullptr);
}

TEST_F(BattleScene, ASelectionFreezesTheFightUntilItsOrderIsGiven) {
    fight(false);
    tap("BattleArea");
    EXPECT_EQ(notice(), text(ENUM_UI::BATTLENOTICE7));

    tap("UnitView/Unit_0");
    ASSERT_EQ(scene().selectedUnit(), &unit(0));
    // Equal checksums 30 frames apart show that the simulation itself stood still, not just the
    // picture.
    const std::uint64_t frozen = checksum(scene().field);
    ASSERT_TRUE(game.play("frames 30"));
    EXPECT_EQ(checksum(scene().field), frozen);
    // The same tap that brought up a notice without a selection is now a move order; giving it
    // also sets the time scale back to 2.
    tap("BattleArea");
    EXPECT_EQ(unit(0).bState, UNIT_STATE::MOVE);
    EXPECT_LT(distance(unit(0).goal(), {0, -410}), 2);
    EXPECT_EQ(timeScale(), 2);

    tap("UnitView/Unit_0");
    // Unit 6 is an enemy, so this tap orders an attack. The target is kept as an id and has to be
    // looked up again.
    tap("UnitView/Unit_6");
    const Unit* target = scene().field.findUnit(unit(0).bTargetUnit);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->own());
    EXPECT_EQ(scene().selectedUnit(), nullptr);
}

TEST_F(BattleScene, AFieldTapSelectsAnOwnUnitOutsideTheFightButTheBoardDoesNot) {
    fight(false);
    unit(1).bState = UNIT_STATE::ONFIELD;
    // The board's choice is posted directly and ignored for a unit in this state, while a tap on
    // the unit in the field selects it.
    scene().input.selUIUnit(unit(1).idx);
    ASSERT_TRUE(game.play("frames 2"));
    EXPECT_EQ(scene().selectedUnit(), nullptr);
    tap("UnitView/Unit_1");
    EXPECT_EQ(scene().selectedUnit(), &unit(1));
}

TEST_F(BattleScene, AutoBattleTakesOrdersOnlyWhilePaused) {
    fight(true);
    tap("UnitView/Unit_0");
    EXPECT_EQ(scene().selectedUnit(), nullptr);
    EXPECT_EQ(notice(), text(ENUM_UI::BATTLENOTICE8));

    // Pausing lifts the refusal although automatic play stays on.
    scene().gamePause = true;
    tap("UnitView/Unit_0");
    EXPECT_EQ(scene().selectedUnit(), &unit(0));
}

TEST_F(BattleScene, PansAndZoomsWithinLimitsAndStillTakesTheNextTap) {
    fight(false);
    const float start = camera().position.x;
    // Dragging right moves the camera left. Had the release counted as a tap on the ground, a
    // notice would appear, as nothing is selected.
    ASSERT_TRUE(game.play("press fieldObj/Stage/BattleArea; move 216 0; release; frames 1"));
    EXPECT_LT(camera().position.x, start);
    EXPECT_EQ(notice(), "") << "a drag is no tap";
    tap("UnitView/Unit_0");
    EXPECT_EQ(scene().selectedUnit(), &unit(0));

    ASSERT_TRUE(game.play("pinch 100; frames 1"));
    EXPECT_EQ(camera().fieldOfView, 50);
    scene().camera.dragCamera({-1000, -1000});
    ASSERT_TRUE(game.play("frames 1"));
    // The drag goes far past the limits. Height should end at 59 + 19 = 78, and depth moves 15 for
    // each 9 of height, so the same 19 takes it to -64 + 31.67 = -32.33.
    EXPECT_NEAR(camera().position.x, -1000 + 58.89 + 28.44, 0.02);
    EXPECT_NEAR(camera().position.y, 59 + 11.91 + 7.09, 0.02);
    EXPECT_NEAR(camera().position.z, -64 + 19.0 * 15 / 9, 0.02);
}

TEST_F(BattleScene, EveryGlideEndsWithItsTargetInView) {
    open();
    for (const Point target :
         {Point{1250, -300}, Point{-1100, -300}, Point{1200, -750}, Point{0, 0}, Point{-1200, -750}}) {
        // The unit is set down at the target as a marker, and its place on the canvas must then
        // lie within the view.
        unit(0).moveTo(target);
        scene().setCameraWork(target);
        ASSERT_TRUE(game.play("wait idle 60"));
        EXPECT_TRUE(game.node("fieldObj").rect().contains(*scene().view.canvasPointOf(unit(0))))
            << target.x << ", " << target.z;
    }
}

TEST(BattleArrival, TheCameraGlidesOntoOurSideOnEveryScreenShape) {
    struct Case {
        int width, height;
        bool tutorial;
    };
    // The shapes run from 4:3 over 16:9 and 20:9 to 21:9, each with and without the tutorial,
    // whose glide ends at tile 5 instead of 7.
    for (const Case c :
         {Case{1024, 768, false}, Case{1280, 720, false}, Case{1600, 720, false}, Case{1680, 720, false},
          Case{1024, 768, true}, Case{1280, 720, true}, Case{1600, 720, true}, Case{1680, 720, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.tutorial ? " tutorial" : ""));
        TestGame game({.seed = 1, .width = c.width, .height = c.height});
        if (c.tutorial) {
            ASSERT_TRUE(game.play("signup tester1"));
            game.stores().bTutorial = true;
            // The welcome stops the glides until it is read.
            ASSERT_TRUE(
                game.play("open 030_battle; wait shown panelTutorial; tap panelTutorial/Talk; "
                          "tap panelTutorial/Talk; wait hidden panelTutorial"));
        } else {
            game.stores().bTest = false;
            game.stores().handOver = setTest();
            ASSERT_TRUE(game.play("open 030_battle; wait idle"));
        }
        // A camera that already looks at the tile stays put when sent there again; one that the limits
        // stopped short goes on.
        const Vec3 arrived = game.node("fieldObj").camera().position;
        static_cast<battle&>(game.scene()).setCameraWork(tilePosition(c.tutorial ? 5 : 7));
        ASSERT_TRUE(game.play("wait idle 60"));
        // Compared exactly, since a camera that has arrived must not move at all.
        EXPECT_EQ(game.node("fieldObj").camera().position, arrived);
    }
}

TEST_F(BattleScene, ShowsEveryBulletAndOnlyTheStandingSoldiers) {
    fight(true);
    std::size_t mostBullets = 0;
    while (game.state() == SCENE_STATE::FIGHT) {
        game.step();
        const Battlefield& field = scene().field;
        const std::size_t bullets = game.node("fieldObj/Stage/BulletView").children().size();
        ASSERT_EQ(std::ssize(game.node("fieldObj/Stage/BulletView").children()),
                  std::ranges::count(field.gBullet, true, &bullet::visible));
        // Soldier nodes stay in the view while hidden, so only shown ones are counted, whereas a
        // bullet has a node only while it is visible.
        ASSERT_EQ(std::ranges::count(game.node("fieldObj/Stage/SolView").children(), true,
                                     [](auto& node) { return node->shown(); }),
                  std::ranges::count(field.gSoldier, true, &soldier::shown));
        mostBullets = std::max(mostBullets, bullets);
        // Stops the test if the fight does not come to an end.
        ASSERT_LT(game.engine().clock.frame, 20'000);
    }
    // Without this, the comparisons above would also hold for a fight in which no bullet appeared.
    EXPECT_GE(mostBullets, 6U);
    EXPECT_EQ(game.state(), SCENE_STATE::END);
}

}  // namespace
}  // namespace sixfold::battle
