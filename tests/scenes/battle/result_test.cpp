/*
 * Plays the fourth stage through scripted taps and waits, then checks what the end of the battle
 * leaves on screen and in the stores. The fixture prepares the account, fight() carries it as far
 * as the result panel, and a test then reads nodes by path or plays further steps. A change to the
 * server's reply is registered with editNext before the battle, because it applies to a reply
 * still to come.
 */
#include <nlohmann/json.hpp>

#include "scenes/battle/scene/battle.h"
#include "server/player.h"
#include "tests/scenes/test_game.h"

namespace sixfold::battle {
namespace {

using nlohmann::json;

constexpr int kHeroOfStage4 = 2001;

/// A new account with seasoned units, the third stage behind it and its lessons learnt, on the way into the
/// fourth, whose first victory brings a hero.
class BattleResult : public testing::Test {
protected:
    BattleResult() {
        game.signUp("tester1");
        for (const std::string_view lesson : myPrefs::tuto) game.game().settings.saveInt(lesson, 1);
        game.withPlayer([](server::Player& player) {
            player.stages[3] = {.tries = 1, .wins = 1};
            for (auto& [id, unit] : player.units) unit.level = 30;
        });
    }

    /// Fights the fourth stage by itself up to its result.
    testing::AssertionResult fight() {
        // The order of the waits matters: BtnAuto is tapped only once the battle has reached state
        // 3, after BtnStart.
        return game.play(
            "open 100_play; wait idle; tap panelStage/View/ScrollPanel/Stage_4; tap "
            "panelStage/Detail/Stage/BtnPlay;"
            "wait scene 030_battle; wait idle; tap panelMain/Btns/BtnStart; wait state 3; tap "
            "panelMain/Btns/BtnAuto;"
            "wait shown panelResult 20000; wait idle");
    }

    bool shown(const std::string& path) { return game.node(path).visible(); }
    const std::string& text(const std::string& path) { return game.node(path).text(); }

    TestGame game;
};

TEST_F(BattleResult, AHeroWonStepsForwardBeforeTheSoldiersCheer) {
    ASSERT_TRUE(fight());
    EXPECT_EQ(text("panelResult/Title/Text"), game.game().texts.getText(ENUM_UI::WINRESULT));
    const std::string reveal = "heroPopView/Hero_" + std::to_string(kHeroOfStage4);
    ASSERT_TRUE(shown(reveal));
    EXPECT_TRUE(shown(reveal + "/Cha"));
    EXPECT_FALSE(text(reveal + "/Talk/Text").empty());
    EXPECT_FALSE(shown("panelResult/UnitView"));
    // The script already counts as complete while the reveal still covers the soldiers, so
    // completion does not depend on the tap below.
    EXPECT_TRUE(game.play("expect complete"));

    ASSERT_TRUE(game.play("tap " + reveal + "; frames 2"));
    EXPECT_FALSE(shown("heroPopView"));
    EXPECT_TRUE(shown("panelResult/UnitView"));
    EXPECT_TRUE(shown("panelResult/RewardView"));
    EXPECT_FALSE(shown("panelResult/NoticeView"));
}

TEST_F(BattleResult, EachPicturedHeroHasARevealAndTheLaterOneLiesOnTop) {
    // The reply's first reward serves as a template: one copy becomes hero 2301 with a picture,
    // the other hero 4301 whose image is "-1". Only the pictured one adds a reveal, hence two and
    // not three.
    game.editNext("0920", [](json& reply) {
        json hero = reply["reward"][0];
        hero.update({{"gType", 10}, {"gIdx", 2301}, {"gName", 100023010}, {"gImg", "2301"}});
        json faceless = hero;
        faceless.update({{"gIdx", 4301}, {"gImg", "-1"}});
        reply["reward"].push_back(hero);
        reply["reward"].push_back(faceless);
    });
    ASSERT_TRUE(fight());
    const auto& reveals = game.node("heroPopView").children();
    ASSERT_EQ(reveals.size(), 2U);
    EXPECT_EQ(reveals[0]->name(), "Hero_" + std::to_string(kHeroOfStage4));
    EXPECT_EQ(reveals[1]->name(), "Hero_2301");
    const auto& rewards = game.node("panelResult/RewardView/ScrollPanel").children();
    EXPECT_FALSE(
        game.node("panelResult/RewardView/ScrollPanel/Reward_" + std::to_string(rewards.size() - 1) + "/Pot")
            .shown());

    // Closing the top reveal uncovers the first one, and the soldiers stay hidden as long as a
    // reveal is left.
    ASSERT_TRUE(game.play("tap heroPopView/Hero_2301; frames 2"));
    EXPECT_TRUE(shown("heroPopView/Hero_" + std::to_string(kHeroOfStage4)));
    EXPECT_FALSE(shown("panelResult/UnitView"));
}

TEST_F(BattleResult, TheRetryWaitsOneSecondOfItsOwnAfterABattleAtDoubleSpeed) {
    ASSERT_TRUE(fight());
    // Without the doubled time scale the frame count below would prove nothing.
    ASSERT_EQ(game.engine().clock.timeScale, 2);
    // Its first frame has run once the scene is there; the thirtieth ends the second.
    ASSERT_TRUE(game.play("tap heroPopView/Hero_" + std::to_string(kHeroOfStage4) +
                          "; frames 2; tap panelResult/Btn/BtnRetake; wait scene 031_retake"));
    // One frame has run already, so 28 more make 29 and the state is still 0; the next is the
    // thirtieth. Were the doubled speed still in force, the wait would be over after about 15.
    ASSERT_TRUE(game.play("frames 28; expect state 0; frames 1; expect state 1"));
}

TEST_F(BattleResult, AnUnreadableEndLeavesEverythingAndIsNotSentAgain) {
    game.editNext("0920", [](json& reply) { reply["main"][0].erase("getGold"); });
    ASSERT_TRUE(game.play("open 100_play; wait idle"));
    const int gold = game.stores().mData.gold;
    // The steps of fight() are spelt out because that helper waits for panelResult, which must not
    // appear here. The 90 extra frames leave time for a second sending, which the count of 1 would
    // then catch.
    ASSERT_TRUE(
        game.play("tap panelStage/View/ScrollPanel/Stage_4; tap panelStage/Detail/Stage/BtnPlay;"
                  "wait scene 030_battle; wait idle; tap panelMain/Btns/BtnStart; wait state 3; tap "
                  "panelMain/Btns/BtnAuto;"
                  "wait state 12 20000; frames 90"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::ERROR));
    EXPECT_EQ(game.timesSent("0920"), 1);
    EXPECT_FALSE(shown("panelResult"));
    EXPECT_EQ(game.stores().mData.gold, gold);
    ASSERT_TRUE(game.play("tap panelPop1/Body/Button; wait scene 010_title"));
}

}  // namespace
}  // namespace sixfold::battle
