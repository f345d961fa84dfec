/*
 * Plays the unit screen's lessons as a player would, reading the lines, following the pointers and
 * doing the action taught. The fixture prepares the server's player so that the lessons are due,
 * and the tests then watch nowTutoIdx, the saved settings and the pointer nodes. One test walks
 * the whole chain from the stage map, while others set nowTutoIdx directly to start in the middle.
 * That value must be set before the resume or tap that reacts to it.
 */
#include <limits>

#include "scenes/unit/scene_state.h"
#include "server/player.h"
#include "tests/scenes/test_game.h"

namespace sixfold::unit {
namespace {

/// One of the lessons that begin on the stage map.
struct Lesson {
    const char* name;
    int index;
    /// The unit it points at, and the taps that do what it teaches.
    const char* unit;
    const char* action;
};

// The order matters: the first test expects each lesson to become due once the one before it is
// finished.
const Lesson kLessons[]{
    {"Promotion", TUTO::GRADE_UP, "Unit_2",
     "tap panelDetail/PanelHero/Btns/BtnGrade; tap panelUpgrade/Use/Use_*"},
    {"Reinforcement", TUTO::REINFORCE, "Unit_1",
     "tap panelDetail/PanelHero/Btns/BtnRein; tap panelRein/Main/Rein1; tap panelRein/Detail/View/Use_11;"
     "tap panelRein/Detail/BtnOk"},
    {"ClassChange", TUTO::CLASS_CHANGE, "Unit_3",
     "tap panelDetail/PanelRight/Soldier; tap panelDetail/PanelSoldier/Btns/BtnClass;"
     "tap panelClassChange/View/Class_1; tap panelClassChange/BtnOk"},
    {"Healing", TUTO::HEAL, "Unit_4", "tap panelDetail/PanelHero/Health/BtnHeal; tap panelHeal/View/Use_21"},
};

/// A player for whom all four lessons are due.
class UnitTutorial : public testing::Test {
protected:
    UnitTutorial() {
        game.withPlayer([](server::Player& player) {
            for (int stage = 1; stage <= 5; ++stage) player.stages[stage] = {.tries = 1, .wins = 1};
            player.units.at(3).level = 3;
            player.heroes.at(1201).health = 1;
            // With the end of the injury put as far off as the type allows, waiting can't heal the
            // hero before the healing lesson is reached.
            player.heroes.at(1201).healsAt = std::numeric_limits<int>::max();
        });
    }

    /// Taps through the lines until the panel closes, and counts them.
    int readLines() {
        // The limit of ten ends the loop if the panel never closes. A tap that leaves the game
        // busy is still counted, but ends the reading, since the line has set something else
        // going.
        int lines = 0;
        while (lines < 10 && game.node("panelTutorial").shown() && game.play("tap panelTutorial/Talk")) {
            ++lines;
            if (!game.idle()) break;
        }
        return lines;
    }

    // Asks the saved settings rather than nowTutoIdx, so a lesson counts as done only once that
    // has been recorded.
    bool finished(int index) { return game.game().settings.getInt(myPrefs::tuto.at(index)) == 1; }

    TestGame game{"050_unit"};
};

TEST_F(UnitTutorial, EachLessonLeadsFromTheStageMapToItsActionAndBack) {
    ASSERT_TRUE(game.play("open 100_play; wait idle"));
    for (const Lesson& lesson : kLessons) {
        SCOPED_TRACE(lesson.name);
        ASSERT_EQ(game.stores().nowTutoIdx, lesson.index);
        // The number of lines on the stage map is not checked; they only have to be read for the
        // scene to change.
        readLines();
        ASSERT_TRUE(game.play("wait scene 050_unit; wait idle"));
        EXPECT_EQ(readLines(), 1);

        const std::string cell = std::string("panelMain/PanelRight/View/") + lesson.unit;
        EXPECT_TRUE(game.node(cell + "/Guide").shown());
        ASSERT_TRUE(game.play("tap " + cell + "; wait idle"));
        EXPECT_EQ(readLines(), 1);

        ASSERT_TRUE(
            game.play(std::string(lesson.action) + "; wait idle; tap panelPop1/Body/Button; wait idle"));
        // The action alone does not finish the lesson. The closing lines still have to be read,
        // and the record is checked after the return to the stage map.
        EXPECT_FALSE(finished(lesson.index));
        EXPECT_EQ(readLines(), 3);
        ASSERT_TRUE(game.play("wait scene 100_play; wait idle"));
        EXPECT_TRUE(finished(lesson.index));
    }
    EXPECT_EQ(game.stores().nowTutoIdx, TUTO::NONE);
    EXPECT_TRUE(game.play("expect complete"));
}

TEST_F(UnitTutorial, AnotherActionDoesNotPassForTheLesson) {
    game.stores().nowTutoIdx = TUTO::REINFORCE;
    game.withPlayer([](server::Player& player) { player.items[600] = 10; });
    ASSERT_TRUE(game.play("resume; wait idle; back; tap panelMain/PanelRight/View/Unit_1; wait idle; back"));
    // Runs the promotion steps on Unit_1 while reinforcement is being taught. The stock of item
    // 600 is there so that the promotion can be paid for, which leaves the wrong lesson as the
    // only reason not to finish.
    ASSERT_TRUE(game.play(std::string(kLessons[0].action) + "; wait idle; back; wait idle"));
    EXPECT_EQ(readLines(), 1);
    EXPECT_EQ(game.state(), DETAIL);
    EXPECT_FALSE(finished(TUTO::REINFORCE));
}

TEST_F(UnitTutorial, SkippingFinishesItAndTakesThePointersAway) {
    game.stores().nowTutoIdx = TUTO::CLASS_CHANGE;
    ASSERT_TRUE(game.play("resume; wait idle; tap panelTutorial/BtnSkip; expect state 0"));
    EXPECT_TRUE(finished(TUTO::CLASS_CHANGE));
    EXPECT_FALSE(game.node("panelMain/PanelRight/View/Unit_3/Guide").shown());

    // The lesson is started again although it is already recorded as finished, this time to skip
    // it one screen deeper, where another pointer is showing.
    game.stores().nowTutoIdx = TUTO::CLASS_CHANGE;
    ASSERT_TRUE(game.play("tap panelMain/PanelRight/View/Unit_3; wait idle"));
    EXPECT_TRUE(game.node("panelDetail/PanelRight/Soldier/Guide").shown());
    ASSERT_TRUE(game.play("tap panelTutorial/BtnSkip; expect state 1"));
    EXPECT_FALSE(game.node("panelDetail/PanelRight/Soldier/Guide").shown());
}

TEST_F(UnitTutorial, AStarterOpensEvenWhenItsPointerIsOnAnotherPage) {
    game.stores().nowTutoIdx = TUTO::HEAL;
    // Nine units fill two pages, so turning the page hides the cell of Unit_4 that the lesson
    // points at. Tapping another starter brings up state 23 and sends no detail request, but
    // Unit_4 must still open from the starters' list.
    ASSERT_TRUE(
        game.play("give hero 2001; give hero 2101; give hero 2201; give hero 2301; resume; wait idle;"
                  "back; tap panelMain/PanelRight/Bottom/BtnNext;"
                  "tap panelMain/PanelLeft/Starter/SView/Unit_1; expect state 23; back"));
    EXPECT_EQ(game.timesSent("0510"), 0);
    ASSERT_TRUE(game.play("tap panelMain/PanelLeft/Starter/SView/Unit_4; wait idle"));
    EXPECT_EQ(game.sentField("0510", "uIdx"), "4");
}

TEST_F(UnitTutorial, TheLessonOnLieutenantsWaitsForABenchedHero) {
    game.withPlayer([](server::Player& player) {
        // Level 5 alone is not enough: with unit 5 starting too, nobody is on the bench. The hero
        // given afterwards is benched, and the lesson begins.
        player.units.at(1).level = 5;
        player.units.at(5).starter = true;
    });
    EXPECT_TRUE(game.play("resume; wait idle; expect state 0"));
    EXPECT_TRUE(game.play("give hero 2001; resume; wait idle; expect state 23"));
}

}  // namespace
}  // namespace sixfold::unit
