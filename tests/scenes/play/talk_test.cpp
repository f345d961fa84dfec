/*
 * Tests the story on three levels: the parsing of a single line, the timed fades of StoryStage,
 * and the whole talk scene with its 0200 requests. A line's text is looked up by id, parsed, and
 * names the ids that may follow it, until one of them is the end. The scene takes its scenario
 * from the stores and reports progress to the server unless review mode is on.
 */
#include <gtest/gtest.h>

#include "scenes/play/talk.h"
#include "tests/scenes/test_game.h"

namespace sixfold::talk {
namespace {

constexpr int kRefusal = ENUM_POPUP1::DATAERROR1;

// The stores are filled before the scene opens because it takes its scenario from them. nextScene
// is where the story leads once its end has been accepted.
void openScenario(TestGame& game, int scenario) {
    game.signUp("captain");
    game.stores().bReview = false;
    game.stores().scenario = scenario;
    game.stores().nextScene = "010_title";
    game.engine().openScene("020_talk");
}

TEST(StoryLine, ALineThatCannotBePlayedDoesNotParse) {
    // In order: no line at all, too few fields, a word where the first or the last number belongs,
    // a number too large for an int, and a choice with a single answer. An empty name is allowed,
    // as the line below shows.
    for (const char* text : {"NULL", "0#1#2#0#name#text", "x#1#2#0#name#text#-1", "0#1#2#0#name#text#next",
                             "0#1#2#0#name#text#99999999999", "1#1#2#0#name#text#5#6#only one"}) {
        EXPECT_FALSE(StoryLine::parse(text)) << text;
    }
    EXPECT_EQ(StoryLine::parse("101#1#2#0##text#5#6#yes#no").value().next2, 6);
}

TEST(StoryStage, ATimedLineStartsAtItsOwnAlphaAndShowsItsLastStepBeforeItEnds) {
    TestGame game;
    openScenario(game, 0);
    StoryStage stage{game.scene()};
    struct Case {
        const char* code;
        const char* path;
        int startAlpha, alphaAfterOne;
        bool boxAfterOne;
        float length;
        int lastAlpha;
    };
    for (const Case& c :
         {Case{"99", "panelOpening/oText", 0, 120, false, 6, 0}, Case{"2", "panelFade", 0, 128, false, 4, 0},
          Case{"3", "panelFade", 255, 128, true, 2, 0}, Case{"4", "panelFade", 255, 128, false, 2, 249}}) {
        SCOPED_TRACE(c.code);
        const Node& node = game.node(c.path);
        // One stage serves all cases, so show() itself has to set the first alpha. Code 3 must
        // start at 255 although code 2 has just ended at 0.
        stage.show(StoryLine::parse(std::string(c.code) + "#0#-1#0#-1#Dawn#-1#-1##").value(), "");
        EXPECT_EQ(node.look.color.a, c.startAlpha);
        // The opening text leaves the fade's text box alone.
        const Node& box = game.node("panelFade/Box");
        const bool isFade = &node == &game.node("panelFade");
        if (isFade) {
            EXPECT_FALSE(box.shown());
        }
        EXPECT_FALSE(stage.update(1));
        EXPECT_EQ(node.look.color.a, c.alphaAfterOne);
        if (isFade) {
            EXPECT_EQ(box.shown(), c.boxAfterOne);
        }
        // With the second already played, this one jump ends 0.05 past the line's length. The
        // alpha must still be that of the last step and not the one from before the jump.
        EXPECT_TRUE(stage.update(c.length - 1 + 0.05F));
        EXPECT_EQ(node.look.color.a, c.lastAlpha);
        EXPECT_FALSE(stage.timerRuns());
    }
}

TEST(Talk, EveryLineOfEveryScenarioCanBeShownAndLeadsToAnEnd) {
    TestGame game;
    Resources& resources = game.engine().resources;
    // linesLeft bounds the depth, so lines that lead back to each other fail the assertion instead
    // of recursing without end. A failed assertion leaves only the current call, and other
    // branches are still walked.
    const std::function<void(int, int)> walk = [&](int id, int linesLeft) {
        const auto line = StoryLine::parse(game.game().texts.getText(id));
        ASSERT_TRUE(line && line->kind() != StoryLine::Kind::Unknown && linesLeft > 0) << id;
        resources.picture("02_image/060_main_back/" +
                          (line->isFade() ? line->fadePicture() : line->background));
        if (line->character != StoryLine::kNone) resources.picture("02_image/011_hero_1/" + line->character);
        for (const int next : {line->next1, line->next2}) {
            // kFollowing stands for the next id, and any other value is an id itself. Both ways
            // out of a choice are followed.
            if (next != StoryLine::kEnd) walk(next == StoryLine::kFollowing ? id + 1 : next, linesLeft - 1);
        }
    };
    for (const int language : {ENUM_TEXT_TYPE::KR, ENUM_TEXT_TYPE::EN, ENUM_TEXT_TYPE::JP}) {
        game.stores().language = language;
        for (int scenario = 0; scenario <= 15; ++scenario) {
            if (scenario != 2) walk(StoryLine::firstOf(scenario), 100);
        }
    }
    EXPECT_TRUE(game.play("expect complete"));
}

TEST(Talk, ReviewModePlaysToItsEndWithoutARequest) {
    TestGame game({.scene = "020_talk"});
    int lines = 0;
    // The limit stops a story that never leaves the scene, and the lower bound after the loop
    // catches one that leaves at once.
    for (; game.engine().sceneName() == "020_talk" && lines < 1000; ++lines) ASSERT_TRUE(game.play("back"));
    EXPECT_GT(lines, 100);
    EXPECT_EQ(game.engine().sceneName(), "000_logo");
    EXPECT_TRUE(game.wire().sent.empty());
    EXPECT_TRUE(game.play("expect complete"));
}

TEST(Talk, ARefusedProgressInsideTheStoryIsSentAgainAndSkipsNoLine) {
    TestGame game;
    openScenario(game, 3);
    game.refuseNext("0200", kRefusal);
    ASSERT_TRUE(game.play("tap panelTalk; wait idle"));
    EXPECT_TRUE(game.says(kRefusal));
    ASSERT_TRUE(game.play("back; tap panelTalk; wait idle"));
    EXPECT_EQ(game.timesSent("0200"), 3);
    EXPECT_EQ(game.sentField("0200", "sCount"), "3");
    EXPECT_EQ(game.node("panelTalk/Front/Box/tTextTalk").text(),
              StoryLine::parse(game.game().texts.getText(10003001)).value().text);
}

TEST(Talk, AClosingFadeSendsTheProgressOnceAndATapSendsItAgainAfterARefusal) {
    TestGame game;
    openScenario(game, 3);
    ASSERT_TRUE(
        game.play("tap panelTalk; wait idle; repeat 7 tap panelTalk; wait shown panelFade 0; tap panelFade"));
    // Earlier taps have sent 0200 already, so only the difference tells what the fade sends.
    const int before = game.timesSent("0200");
    game.refuseNext("0200", kRefusal);
    // Neither the frames nor the back key may repeat a refused request; that is left to a tap on
    // the fade. The accepted one carries 4, the scenario after 3.
    ASSERT_TRUE(game.play("back; frames 200; back; frames 200"));
    EXPECT_EQ(game.timesSent("0200"), before + 1);
    EXPECT_TRUE(game.play("tap panelFade; wait scene 010_title"));
    EXPECT_EQ(game.sentField("0200", "sCount"), "4");
}

// Even without a line to show, the scene reports 17 as progress, so the player is not held at this
// scenario.
TEST(Talk, AScenarioWithoutLinesEndsAtOnce) {
    TestGame game;
    openScenario(game, 16);
    EXPECT_TRUE(game.play("wait idle"));
    EXPECT_EQ(game.sentField("0200", "sCount"), "17");
}

TEST(Talk, TheNamePanelStaysOpenUntilTheServerTakesAName) {
    TestGame game;
    openScenario(game, 0);
    // The bound keeps the loop finite if the story never asks for a name.
    for (int line = 0; game.state() != NAME && line < 100; ++line) ASSERT_TRUE(game.play("back"));
    // Nothing is typed, and back acts as the confirmation. An empty name and one with a space both
    // end in a popup, and closing it leads back to the name panel in state 2.
    ASSERT_TRUE(game.play("type panelName/Body/InputName; back"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::NICKERROR1));
    EXPECT_TRUE(game.play(
        "back; type panelName/Body/InputName a b; back; wait shown panelPop1; back; expect state 2"));
}

}  // namespace
}  // namespace sixfold::talk
