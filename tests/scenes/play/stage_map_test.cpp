/*
 * Tests the map on which a stage or a dungeon floor is chosen, up to the hand-over to the battle.
 * A test opens the map with a chosen play kind and an edited 0900 reply, picks a stage, and may
 * press play, which fetches the armies with 0910 and puts them into stores.handOver. The stores
 * connect the scenes: the last scene, the selection and the next scene are written there by one
 * visit and read by the next. Several tests rely on this by opening the map more than once.
 */
#include <nlohmann/json.hpp>

#include "scenes/play/scene_state.h"
#include "server/player.h"
#include "tests/scenes/test_game.h"

namespace sixfold::play {
namespace {

using nlohmann::json;

const std::string kDetail = "panelStage/Detail/Stage/";
const std::string kStart = "tap " + kDetail + "BtnPlay; wait idle";
const std::string kCards = "panelDungeon/View/ScrollPanel/";

// One signed-up game serves a whole test, so what one open() leaves in the stores is still there
// at the next.
class StageMap : public testing::Test {
protected:
    StageMap() { game.signUp("tester1"); }

    /// Opens the map on a reply that `edit` has changed.
    void open(
        int playKind, std::function<void(json&)> edit = [](json&) {}) {
        // The kind has to be set before the scene opens, as stages and dungeons share one scene
        // and one request.
        stores.playKind = playKind;
        game.editNext("0900", std::move(edit));
        // A failed assertion in here leaves only open(); the calling test goes on.
        ASSERT_TRUE(game.play("open 100_play; wait idle"));
    }

    /// Plays as far as the moment when the map begins to leave.
    void start() { ASSERT_TRUE(game.play("tap " + kDetail + "BtnPlay; wait state 6")); }

    const std::string& text(const std::string& path) { return game.node(path).text(); }

    // Has to be declared before stores, which is a reference into it.
    TestGame game;
    Stores& stores = game.stores();
};

// Gives a reference into the reply, so an update through it changes what the scene will read. A
// missing stage throws, because a test would otherwise run on an unchanged reply and might pass
// for the wrong reason.
json& stageOf(json& reply, int idx) {
    for (json& stage : reply["stage"]) {
        if (stage["idx"] == idx) return stage;
    }
    throw std::out_of_range("no such stage in the reply");
}

// Stage 116 shows as 2-8 on difficulty 1. Going back to the bare map is remembered, so the second
// opening stays in MAIN. Its reply is not edited, which is why chapter 2 is closed again.
TEST_F(StageMap, ReopensOnTheNextStageUnlessLeftFromTheBareMap) {
    open(PLAY_KIND::STAGE, [](json& reply) { reply["data"][0]["nowStage"] = 116; });
    EXPECT_EQ(game.state(), STAGE);
    EXPECT_EQ(stores.selectChapterIdx, 2);
    EXPECT_EQ(stores.selectDifficult, 1);
    EXPECT_TRUE(text(kDetail + "Top/Name").starts_with("<color=#FAE178>2-8"));

    ASSERT_TRUE(game.play("back; frames 1"));
    open(PLAY_KIND::STAGE);
    EXPECT_EQ(game.state(), MAIN);
    EXPECT_FALSE(game.node("panelMain/View/Chapter_1/Img/No").shown());
    EXPECT_TRUE(game.node("panelMain/View/Chapter_2/Img/No").shown());
}

// The battle as last scene is what makes the map keep the stored selection instead of looking for
// the next stage.
TEST_F(StageMap, KeepsTheStageJustFought) {
    game.game().settings.setInt(myPrefs::uLastChapter, 1);
    stores.nowScene = ENUM_SCENE::BATTLE;
    stores.selectChapterIdx = 1;
    stores.selectStageIdx = 3;
    open(PLAY_KIND::STAGE);
    EXPECT_TRUE(game.node("panelStage/View/ScrollPanel/Stage_3/Select").visible());
}

// Floor 1001 belongs to the first dungeon. Opening the second must drop it and set the selection
// to -1, or the start button would act on a floor that is not on the screen.
TEST_F(StageMap, AFloorJustFoughtIsNotOfferedInAnotherDungeon) {
    stores.nowScene = ENUM_SCENE::BATTLE;
    stores.selectChapterIdx = 0;
    stores.selectStageIdx = 1001;
    open(PLAY_KIND::DUNGEON);
    ASSERT_TRUE(game.play("tap " + kCards + "Dungeon_2"));
    EXPECT_TRUE(game.node("panelStage/Detail/TextNo").visible());
    EXPECT_EQ(stores.selectStageIdx, -1);
}

// The fault is in the last reward row, after the player's data. Gold still at 7 and no stages show
// that the reply is stored as a whole or not at all.
TEST_F(StageMap, AnUnreadableMapChangesNothing) {
    stores.mData.gold = 7;
    open(PLAY_KIND::STAGE, [](json& reply) { reply["reward"].back().erase("gPer"); });
    EXPECT_EQ(game.state(), POPUP_ERROR);
    EXPECT_EQ(stores.mData.gold, 7);
    EXPECT_TRUE(stores.stageData.empty());
}

TEST_F(StageMap, TheStoryComesFirstOnlyWhenUntoldAndUntried) {
    struct Case {
        int story, tries;
        bool toStory;
    };
    // The story counts as untold when its number is not below the player's scenario, here 5. So 5
    // without a try leads to it, 4 has been told, 6 has been tried already, and -1 stands for no
    // story.
    for (const Case& c : {Case{5, 0, true}, {4, 0, false}, {6, 1, false}, {-1, 0, false}}) {
        open(PLAY_KIND::STAGE, [&](json& reply) {
            stageOf(reply, 1).update({{"start", c.story}, {"try", c.tries}});
        });
        // These are set again for every case since the stores outlive the loop. bTest starts as
        // true so that the check can see the start clear it.
        stores.scenario = 5;
        stores.nextScene.clear();
        stores.bTest = true;
        // start() stops at state 6, while the map still stands, so the stores can be read before
        // the next scene touches them.
        start();
        EXPECT_FALSE(stores.bTest);
        EXPECT_EQ(stores.nextScene, c.toStory ? "030_battle" : "");
        ASSERT_TRUE(game.play(c.toStory ? "wait scene 020_talk; wait idle" : "wait scene 030_battle"));
    }
}

TEST_F(StageMap, AnEnemyThatTheReplyDoesNotListKeepsItsRoomInTheList) {
    open(PLAY_KIND::STAGE, [](json& reply) {
        json& stage = stageOf(reply, 1);
        // Slot 2 repeats the enemy of slot 1 and is therefore sure to be found, while 999999 is
        // not in the reply. The slots from 4 on are emptied to fix the count at three.
        const json known = stage["uI1"];
        stage.update({{"uI2", known}, {"uS2", 1}, {"uI3", 999'999}, {"uS3", 1}});
        for (int slot = 4; slot <= 12; ++slot) stage["uI" + std::to_string(slot)] = -1;
    });
    const Node& content = game.node(kDetail + "UnitInfo/EnemyView/ScrollPanel");
    ASSERT_EQ(content.children().size(), 2U);
    // Three cells in two columns take two rows.
    EXPECT_EQ(content.size().y, 2 * content.children().front()->size().y);
}

TEST_F(StageMap, HandsOverTheArmiesWithTheirFractions) {
    open(PLAY_KIND::STAGE);
    game.editNext("0910", [](json& reply) {
        // The reply holds whole numbers, and times may come as strings. Tenths give 15 as 1.5 and
        // 30 as 3, and hundredths give 150 as 1.5. These fractions are exact in a float, so
        // EXPECT_EQ is enough.
        reply["unit"][0].update({{"aTime", "15"}, {"sHero3", 77}, {"solNowForm", 2}});
        reply["hero"][0].update({{"health", 2}, {"wis", 11}, {"dex", 12}});
        reply["skill"][0].update({{"val1", 150}, {"fTime", 30}});
    });
    start();
    const battle::HandOver& armies = stores.handOver;
    EXPECT_EQ(armies.sStage.idx, 1);
    EXPECT_EQ(armies.sUnit[0].atkTime, 1.5F);
    // Sub-heroes are numbered from 1 in the reply and from 0 in the array: sHero3 lands at index
    // 2, and the next place stays -1.
    EXPECT_EQ(armies.sUnit[0].subHeroIdx[2], 77);
    EXPECT_EQ(armies.sUnit[0].subHeroIdx[3], -1);
    EXPECT_EQ(armies.sUnit[0].bNowForm, 2);
    EXPECT_EQ(armies.sUnit[0].moral, 100);
    EXPECT_EQ(std::tie(armies.sHero[0].health, armies.sHero[0].wis, armies.sHero[0].dex),
              std::tuple(2, 11, 12));
    EXPECT_EQ(armies.sSkill[0].val1, 1.5F);
    EXPECT_EQ(armies.sSkill[0].startTime, 3);
}

// The fault is put into the last unit, so the units before it have already been read when it turns
// up. An empty sUnit shows that no half-read army is handed over.
TEST_F(StageMap, AUnitThatCannotFightMakesTheStartUnreadable) {
    const std::vector<std::pair<const char*, int>> faults{
        {"solTIdx", 6}, {"solTIdx", -1}, {"solNowForm", 4}, {"solNowForm", -1}, {"pos", 3}, {"pos", 9}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.first);
        open(PLAY_KIND::STAGE);
        game.editNext("0910", [&](json& reply) { reply["unit"].back()[fault.first] = fault.second; });
        ASSERT_TRUE(game.play(kStart));
        EXPECT_EQ(game.state(), POPUP_ERROR);
        EXPECT_TRUE(stores.handOver.sUnit.empty());
    }
}

// The selection is spoilt after the map has loaded. The check has to come before the request,
// because the server takes the price when it answers 0910.
TEST_F(StageMap, NothingIsPaidForAStageThatIsNotListed) {
    open(PLAY_KIND::STAGE);
    stores.selectStageIdx = 999;
    ASSERT_TRUE(game.play(kStart));
    EXPECT_EQ(game.timesSent("0910"), 0);
}

TEST_F(StageMap, AFloorShowsItsSharesAndCountsFreePasses) {
    open(PLAY_KIND::DUNGEON, [](json& reply) {
        // One pass of the dungeon and one free pass make two: enough for floor 1001, which costs
        // 2, but not for floor 1002, which costs 3.
        reply["data"][0].update({{"d1Pass", 1}, {"d1Time", 600}, {"freePass", 1}});
        stageOf(reply, 1001).update({{"nCnt", 2}, {"able", 1}});
        stageOf(reply, 1002).update({{"nCnt", 3}, {"able", 1}});
        // One reward is copied as a pattern before the list is cleared. The weights 1 and 2 add up
        // to 3, and the shares are cut and not rounded, so 66.66 shows as 66.6.
        json drop = reply["reward"][0];
        reply["reward"].clear();
        for (const int weight : {1, 2}) {
            drop.update({{"idx", weight}, {"sIdx", 1001}, {"gPer", weight}});
            reply["reward"].push_back(drop);
        }
    });
    ASSERT_TRUE(game.play("tap " + kCards + "Dungeon_1; tap panelStage/View/ScrollPanel/Stage_1001"));
    EXPECT_EQ(text(kDetail + "Get/View/ScrollPanel/Get_1/Per"), "33.3%");
    EXPECT_EQ(text(kDetail + "Get/View/ScrollPanel/Get_2/Per"), "66.6%");
    EXPECT_FALSE(game.node(kDetail + "BtnPlay/No").shown());
    ASSERT_TRUE(game.play("tap panelStage/View/ScrollPanel/Stage_1002"));
    EXPECT_TRUE(game.node(kDetail + "BtnPlay/No").shown());
}

TEST_F(StageMap, ACardCountsDownButKeepsItsCountsUntilTheNextMap) {
    open(PLAY_KIND::DUNGEON, [](json& reply) {
        // Dungeons 1 and 3 get their next pass after one second, dungeon 2 not during the test. A
        // gained pass starts the timer again at dPTime, here 600.
        reply["data"][0].update({{"freePass", 0}, {"dPTime", 600}});
        reply["data"][0].update({{"d1Pass", 0}, {"d1Max", 3}, {"d1Time", 1}});
        reply["data"][0].update({{"d2Pass", 0}, {"d2Max", 3}, {"d2Time", 500}});
        reply["data"][0].update({{"d3Pass", 2}, {"d3Max", 3}, {"d3Time", 1}});
    });
    const auto isRed = [&](const char* card) {
        return text(kCards + card + "/Use").starts_with("<color=#FF0000>");
    };
    EXPECT_TRUE(isRed("Dungeon_1"));
    ASSERT_TRUE(game.play("frames 35"));
    EXPECT_EQ(stores.mData.d1Pass, 1);
    // A few frames have run since the timer started again, hence the tolerance.
    EXPECT_NEAR(stores.mData.d1Time, 600, 1);
    EXPECT_EQ(stores.mData.d3Pass, 3);
    EXPECT_EQ(text(kCards + "Dungeon_3/Time"), "");
    // The record has moved on, but the cards keep the counts they were drawn with: dungeon 1 stays
    // red with one pass, and dungeon 3 still shows 2 with three.
    EXPECT_TRUE(isRed("Dungeon_1"));
    EXPECT_TRUE(text(kCards + "Dungeon_3/Use").starts_with("2 "));

    const int runeY = stores.mData.runeY;
    // A buy type of -1 in the answer means that no further purchase is offered, which the second
    // tap runs into.
    game.editNext("0901", [](json& reply) { reply["data"][0]["fpBuyType"] = -1; });
    ASSERT_TRUE(game.play("tap panelDungeon/FreePass; tap panelPopBuy/bg/Use/Use_1; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::BUYOK1));
    EXPECT_LT(stores.mData.runeY, runeY);
    EXPECT_EQ(text("panelDungeon/FreePass/Cnt"), std::to_string(stores.mData.freePass));
    EXPECT_TRUE(isRed("Dungeon_2"));

    ASSERT_TRUE(game.play("tap panelPop1/Body/Button; expect state 2; tap panelDungeon/FreePass"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::BUYERROR22));

    // Only a newly opened map counts the bought free passes into the cards.
    ASSERT_TRUE(game.play("open 100_play; wait idle"));
    EXPECT_FALSE(isRed("Dungeon_2"));
}

TEST_F(StageMap, TheDungeonTutorialEndsAmongTheDungeonsOnce) {
    // The change is made to the server's player, so the map learns of the win from an ordinary
    // reply.
    game.withPlayer([](server::Player& player) { player.stages[6] = {.tries = 1, .wins = 1, .rank = 1}; });
    open(PLAY_KIND::STAGE);
    // State 4 is expected before every tap, so a tutorial of fewer than five lines fails here.
    // State 2 afterwards is the dungeon list, although the map was opened for stages.
    for (int line = 0; line < 5; ++line) {
        ASSERT_TRUE(game.play("expect state 4; tap panelTutorial/Talk; frames 1"));
    }
    ASSERT_TRUE(game.play("wait idle; expect state 2; expect complete"));
    open(PLAY_KIND::STAGE);
    EXPECT_NE(game.state(), TUTORIAL);
}

TEST_F(StageMap, ATutorialGoesOnInTheUnitSceneFromItsLastLine) {
    open(PLAY_KIND::STAGE, [](json& reply) { reply["data"][0]["tu3"] = 1; });
    ASSERT_TRUE(game.play("back; frames 1; expect state 4; tap panelTutorial/Talk"));
    // Both values are left for the unit scene, so they are read before that scene opens.
    EXPECT_EQ(stores.nowTutoIdx, 2);
    EXPECT_EQ(stores.tutoNum, 1);
    ASSERT_TRUE(game.play("wait scene 050_unit"));
}

// At a scale of 3, 25 frames would pass for 75 and the wait would be over. Still being in state 0
// proves that the scene ignores the scale.
TEST_F(StageMap, TheRetrySceneWaitsOneRealSecond) {
    game.scene().setTimeScale(3);
    ASSERT_TRUE(game.play("open 031_retake; frames 25; expect state 0; wait scene 030_battle 15"));
}

}  // namespace
}  // namespace sixfold::play
