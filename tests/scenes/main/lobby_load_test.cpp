/*
 * Checks what the lobby makes of its load reply, of a refused base-data request and of the steps
 * that follow a load. Most tests go through reload, which edits the next 0400 reply and resumes
 * the scene, and then compare the scene state, the player's record and the nodes with that reply.
 * Values that a test does not name stay as the fixture's account has them, such as the 12000 gold.
 */
#include "scenes/main/lobby_load.h"

#include "tests/scenes/main/lobby_fixture.h"

namespace sixfold::main {
namespace {

using namespace SCENE_STATE;

// The new gold comes in a readable part of the reply and the fault sits in the last "att" row.
// Gold still at 12000 means that nothing is stored before the whole reply has been read.
TEST_F(LobbyTest, AnUnreadableLoadChangesNothing) {
    ASSERT_TRUE(reload([](Json& reply) {
        reply["main"][0]["gold"] = 5;
        reply["att"].back().erase("gAmount");
    }));
    EXPECT_EQ(game.state(), POPUP_ERROR);
    EXPECT_TRUE(game.says(ENUM_POPUP1::ERROR));
    EXPECT_EQ(player.gold, 12000);
}

// The refusal is used up by the first opening, so the same script succeeds the second time and
// fills the base data.
TEST_F(LobbyTest, FetchesMissingBaseDataFirstAndShowsItsRefusal) {
    game.stores().base = {};
    game.refuseNext("0110", ENUM_POPUP1::LOGINERROR2);
    ASSERT_TRUE(game.play("open 040_main; wait idle"));
    EXPECT_EQ(game.state(), POPUP_ERROR);
    EXPECT_TRUE(game.says(ENUM_POPUP1::LOGINERROR2));

    ASSERT_TRUE(game.play("open 040_main; wait shown panelMain"));
    EXPECT_FALSE(game.stores().base.uLvData.empty());
}

// Code type -1 alone would open the board by itself, so a hidden panelAtt shows that the ban wins.
// Back asks the device to quit but leaves the popup standing.
TEST_F(LobbyTest, ABanComesBeforeTheBoardAndOnlyLetsThePlayerQuit) {
    ASSERT_TRUE(reload([](Json& reply) {
        reply["code"]["type"] = -1;
        reply["main"][0].update({{"bBlack", 1}, {"bCode", ENUM_POPUP1::CANTPLAY}, {"bTime", 3600}});
    }));
    EXPECT_FALSE(shows("panelAtt"));
    ASSERT_TRUE(game.play("expect state 26; back"));
    EXPECT_TRUE(game.device().quitRequested());
    EXPECT_TRUE(shows("panelPop1"));
}

// The last load uses 11, past the threshold, so staying in MAIN there rests on the answer already
// given and not on too low a scenario.
TEST_F(LobbyTest, AsksForARatingOnceFromTheTenthScenario) {
    ASSERT_TRUE(reloadWith({{"scenario", 9}}));
    EXPECT_EQ(game.state(), MAIN);
    ASSERT_TRUE(reloadWith({{"scenario", 10}}));
    ASSERT_TRUE(game.play("expect state 27; tap panelPop2/Body/ButtonYes; expect state 0"));
    EXPECT_EQ(game.device().openedUrls, std::vector{game.game().getMarketURL()});
    ASSERT_TRUE(reloadWith({{"scenario", 11}}));
    EXPECT_EQ(game.state(), MAIN);
}

// Each message arrives while another popup is open and has to wait until that one is closed.
TEST_F(LobbyTest, NoPushMessageIsDiscardedUnseen) {
    ASSERT_TRUE(reloadWith({{"stBuyType", -1}}));
    ASSERT_TRUE(game.play("tap panelMain/Top/Stamina/BtnStamina; service push first"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::BUYERROR20));
    EXPECT_TRUE(
        game.play("back; frames 1; expect text panelPop1/Body/Text first; service push second; back;"
                  "wait state 25; expect text panelPop1/Body/Text second; back; wait idle; frames 2;"
                  "expect state 0"));
}

// The first tick falls between frames 25 and 35 and lifts 5 by 3 to 8. The next one would give 11,
// which the cap holds at 10.
TEST_F(LobbyTest, StaminaComesBackUpToItsCap) {
    ASSERT_TRUE(
        reloadWith({{"stamina", 5}, {"stMax", 10}, {"stTime", 1}, {"stHealTime", 2}, {"stHealAmount", 3}}));
    ASSERT_TRUE(game.play("frames 25"));
    EXPECT_EQ(player.stamina, 5);
    ASSERT_TRUE(game.play("frames 10; expect text panelMain/Top/Stamina/Text 8 <color=#FAE178>/ 10</color>"));
    ASSERT_TRUE(game.play("frames 200"));
    EXPECT_EQ(player.stamina, 10);
}

// Offsets are scaled by 300/256 and x changes its sign: 128 becomes -150, and -256 becomes 300.
// With "-1" as second picture the choice falls back to 1.
TEST_F(LobbyTest, ThePortraitFollowsTheChoiceAndItsMirroredOffsets) {
    const Node& portrait = game.node("panelMain/PanelRight/Cha/Img");
    ASSERT_TRUE(reloadWith({{"mPx1", 128}, {"mPy1", 256}, {"mPx2", -256}, {"mPy2", 0}}));
    EXPECT_EQ(portrait.position(), Vec2(-150, 300));
    ASSERT_TRUE(game.play("tap panelMain/PanelRight/BtnHeroClothes"));
    EXPECT_EQ(portrait.position(), Vec2(300, 0));

    ASSERT_TRUE(reloadWith({{"mHeroImg2", "-1"}, {"mPx1", 128}, {"mPy1", 256}, {"mPx2", -256}, {"mPy2", 0}}));
    EXPECT_EQ(portrait.position(), Vec2(-150, 300));
    EXPECT_FALSE(shows("panelMain/PanelRight/BtnHeroClothes"));
    EXPECT_EQ(settings.getInt(myPrefs::uMainCha), 1);
    EXPECT_EQ(Vec2(player.mPx2, player.mPy2), Vec2(player.mPx1, player.mPy1)) << "the only picture's offsets";
}

// The call made without a sign-in leaves the flag at 0, so the same call can still count later.
TEST_F(LobbyTest, AnAchievementCountsAsReportedOnlyWhenSomebodyIsSignedIn) {
    checkGPGSArchive(game.game(), 2);
    EXPECT_EQ(settings.getInt("aChapter3"), 0);
    game.game().gpgs.bLogin = true;
    checkGPGSArchive(game.game(), 2);
    checkGPGSArchive(game.game(), 6);
    EXPECT_EQ(settings.getInt("aChapter3"), 1);
}

}  // namespace
}  // namespace sixfold::main
