/*
 * Plays the roster screen through TestGame, which runs scripted taps and drags, and then checks
 * the node tree, the client's stores and the requests sent. A test can edit or refuse the next
 * reply to a numbered request, so it sets that up before the step that sends the request. The
 * fixture's helpers reload the list, drag a cell sideways and check a message before closing it.
 * The growth rule tests need no game and call the rules on small tables of their own.
 */
#include <nlohmann/json.hpp>

#include "scenes/unit/growth_rules.h"
#include "scenes/unit/scene_state.h"
#include "tests/scenes/test_game.h"

namespace sixfold::unit {
namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

const std::string kAll = "panelMain/PanelRight/View/";
const std::string kStarters = "panelMain/PanelLeft/Starter/SView/";

/// A new player's roster: units 1 to 4 start, unit 5 is benched.
class RosterTest : public testing::Test {
protected:
    void reload() { ASSERT_TRUE(game.play("resume; wait idle")); }
    void drag(const std::string& cell, int dx) {
        ASSERT_TRUE(game.play("press " + cell + "; move " + std::to_string(dx) + " 0; release; wait idle"));
    }
    // Closes the message as well as checking it, so the next drag starts again from state 0.
    void expectMessage(int textId) {
        EXPECT_TRUE(game.says(textId));
        ASSERT_TRUE(game.play("expect state 27; back; expect state 0"));
    }
    // The view must end in a slash, because its last character is cut off to name the parent node.
    // Names keep the order of the children, which the ordering test relies on.
    Names cellsOf(const std::string& view) {
        Names names;
        for (const auto& cell : game.node(view.substr(0, view.size() - 1)).children()) {
            names.push_back(cell->name());
        }
        return names;
    }

    TestGame game{"050_unit"};
};

TEST_F(RosterTest, OrdersByPlaceThenGradeThenLevel) {
    game.editNext("0500", [](Json& reply) {
        Json& units = reply["unit"];
        // Unit_4 leads by grade, Unit_3 follows by level, and Unit_1 falls behind Unit_2 through
        // its negative level. Unit_5 has the highest grade of all but stays last because it is
        // benched.
        units[0]["lv"] = -7;
        units[2]["lv"] = 4;
        units[3]["mHeroGrade"] = 2;
        units[4]["mHeroGrade"] = 6;
    });
    reload();
    EXPECT_EQ(cellsOf(kAll), (Names{"Unit_4", "Unit_3", "Unit_2", "Unit_1", "Unit_5"}));
}

TEST_F(RosterTest, APageThatNoLongerExistsFallsBack) {
    // Five units and four gifts make nine, so the first page holds eight and the second only one.
    // The second tap on BtnNext finds no further page.
    ASSERT_TRUE(
        game.play("give hero 2001; give hero 2101; give hero 2201; give hero 2301; resume; wait idle"));
    ASSERT_TRUE(
        game.play("tap panelMain/PanelRight/Bottom/BtnNext; tap panelMain/PanelRight/Bottom/BtnNext"));
    EXPECT_EQ(cellsOf(kAll).size(), 1U);
    // Index 8 is the ninth unit, the only one on the open page.
    game.editNext("0500", [](Json& reply) { reply["unit"].erase(8); });
    reload();
    EXPECT_EQ(cellsOf(kAll).size(), 8U);
    EXPECT_EQ(game.node("panelMain/PanelRight/Bottom/Text").text(), "1 / 1");
}

TEST_F(RosterTest, ImpossibleDropsSayWhyAndSendNothing) {
    game.editNext("0500", [](Json& reply) {
        // With room for one starter and units 2 to 4 benched, Unit_1 is the whole line-up. It
        // can't be added twice, Unit_3 finds no room, and Unit_1 can't leave because nobody else
        // would start.
        reply["data"][0]["sMax"] = 1;
        for (const int benched : {1, 2, 3}) reply["unit"][benched]["pos"] = 0;
    });
    reload();
    drag(kAll + "Unit_1", -640);
    expectMessage(ENUM_POPUP1::UNITERROR6);
    drag(kAll + "Unit_3", -640);
    expectMessage(ENUM_POPUP1::UNITERROR1);
    drag(kStarters + "Unit_1", 900);
    expectMessage(ENUM_POPUP1::UNITERROR2);

    // A drag this short ends over its own list. It must count neither as a drop nor as a tap, so
    // no detail request goes out either.
    drag(kAll + "Unit_1", 70);
    EXPECT_EQ(game.state(), MAIN);
    EXPECT_EQ(game.timesSent("0501") + game.timesSent("0510"), 0);
    EXPECT_FALSE(game.node("panelMain/DragItem").shown());
}

TEST_F(RosterTest, StartersChangeOnlyWhenTheServerAgrees) {
    const std::string power = game.node("panelMain/PanelLeft/Starter/SPower").text();
    // Only one reply is refused, so the same drag succeeds the second time.
    game.refuseNext("0501", ENUM_POPUP1::UNITERROR1);
    drag(kAll + "Unit_5", -640);
    expectMessage(ENUM_POPUP1::UNITERROR1);
    EXPECT_EQ(cellsOf(kStarters).size(), 4U);

    drag(kAll + "Unit_5", -640);
    EXPECT_EQ(game.sentField("0501", "uIdx2"), "-1");
    EXPECT_EQ(cellsOf(kStarters).size(), 5U);
    EXPECT_NE(game.node("panelMain/PanelLeft/Starter/SPower").text(), power);
}

TEST(RosterDrag, ThePortraitStaysUnderTheFingerOnAScaledCanvas) {
    TestGame game("050_unit");
    const Vec2 start = game.node(kAll + "Unit_2").canvasRect().centre();
    ASSERT_TRUE(game.play("press " + kAll + "Unit_2; move -30 0"));
    EXPECT_FALSE(game.node("panelMain/DragItem").shown());
    // Moves add up: -30 and -870 make the -900 expected below. The first move alone is too short
    // to lift the portrait.
    ASSERT_TRUE(game.play("move -870 -200"));
    const Vec2 portrait = game.node("panelMain/DragItem").canvasRect().centre();
    EXPECT_NEAR(portrait.x, start.x - 900, 2);
    EXPECT_NEAR(portrait.y, start.y - 200, 2);
}

TEST_F(RosterTest, AnUnreadableListChangesNothing) {
    game.editNext("0500", [](Json& reply) {
        // The gold comes in the same reply as the missing item list. If fields were stored as they
        // were read, gold would be 1 by the time the gap was noticed.
        reply["data"][0]["gold"] = 1;
        reply.erase("item");
    });
    reload();
    EXPECT_EQ(game.state(), POPUP_ERROR);
    EXPECT_EQ(game.stores().mData.gold, 10000);
}

TEST_F(RosterTest, MissingBaseDataIsFetchedFirstAndItsRefusalShown) {
    // Emptying the tables makes opening the scene ask for them through 0110 first. After the
    // refusal they must still count as missing, or the second opening would not fetch them.
    game.stores().base = {};
    game.refuseNext("0110", ENUM_POPUP1::BLACKUSER);
    ASSERT_TRUE(game.play("open 050_unit; wait idle; expect state 26"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::BLACKUSER));
    EXPECT_FALSE(game.stores().base.bBaseData);

    ASSERT_TRUE(game.play("open 050_unit; wait idle; expect state 0"));
    EXPECT_TRUE(game.node(kAll + "Unit_2/Dot").shown()) << "the ranger's souls pay for a promotion";
    EXPECT_FALSE(game.node(kAll + "Unit_1/Dot").shown());
}

TEST(GrowthRules, APromotionHasAPriceOnlyWithinTheTableAndBelowTheTopGrade) {
    const BaseData base{
        .hGradeData = {{.grade = 1, .upSoul = {10, 20, 30, 40, 50}, .upEpic = {1, 2, 3, 4, 5}}}};
    // One promotion done picks the second price, 20 souls or 2 epic ones. Either pays alone, but
    // 19 and 1 can't be combined.
    const auto second = nextGradeCost(base, 1, 1, 6);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->coveredBy(20, 0));
    EXPECT_TRUE(second->coveredBy(0, 2));
    EXPECT_FALSE(second->coveredBy(19, 1));

    // In turn: grade 1 plus two promotions is already the top grade 3, grade 2 has no row, and
    // counts of -1 and 5 lie outside the five prices.
    EXPECT_FALSE(nextGradeCost(base, 1, 2, 3));
    EXPECT_FALSE(nextGradeCost(base, 2, 0, 6));
    EXPECT_FALSE(nextGradeCost(base, 1, -1, 99));
    EXPECT_FALSE(nextGradeCost(base, 1, 5, 99));
}

TEST(GrowthRules, TheLevelForecastStopsAtTheCapAndWhereTheTableEnds) {
    const BaseData base{.uLvData = {{.lv = 5, .exp = 100}, {.lv = 6, .exp = 200}}};
    // Leaving level 5 costs 100 and leaving level 6 costs 200. So 299 stops at 6 with 199 over,
    // and 300 reaches 7, where the table has no further row. The last case has enough for 7 but is
    // capped at 6.
    EXPECT_EQ(getLvUpLv(base, 5, 299, 10), 6);
    EXPECT_EQ(getLvUpLv(base, 5, 300, 10), 7);
    EXPECT_EQ(getLvUpLv(base, 5, 99999, 10), 7);
    EXPECT_EQ(getLvUpLv(base, 5, 310, 6), 6);
}

}  // namespace
}  // namespace sixfold::unit
