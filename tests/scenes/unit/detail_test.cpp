/*
 * Tests the soldier side of the unit detail: gains, formations, training and class changes. The
 * fixture starts idle in the unit scene with no unit open, so each test first prepares the
 * server's player or the next reply, then opens unit 3. A change made while the detail is already
 * open arrives with "resume", which loads it again. The state numbers in the commands tell which
 * panel or message is on top.
 */
#include <nlohmann/json.hpp>

#include "scenes/unit/scene_state.h"
#include "server/player.h"
#include "tests/scenes/test_game.h"

namespace sixfold::unit {
namespace {

using Json = nlohmann::json;

const std::string kSummary = "panelDetail/PanelRight/Soldier";
const std::string kSoldiers = "panelDetail/PanelSoldier";

/// Unit 3 is the smith's militia.
class DetailTest : public testing::Test {
protected:
    void open() { ASSERT_TRUE(game.play("tap panelMain/PanelRight/View/Unit_3; wait idle")); }
    void openSoldiers() {
        open();
        ASSERT_TRUE(game.play("tap " + kSummary));
    }
    // Changes the server's player alone, so the client keeps the old level until it next loads the
    // unit.
    void setLevel(int level) {
        game.withPlayer([&](server::Player& player) { player.units.at(3).level = level; });
    }
    // Tests the opening colour tag, since a gain is marked in the text itself.
    bool isGreen(const std::string& label) { return game.node(label).text().starts_with("<color=#00ff00>"); }

    TestGame game{"050_unit"};
};

TEST_F(DetailTest, GainsShowGreenUntilTheUnitIsOpenedAgain) {
    openSoldiers();
    // The level must rise after the detail has been opened, because a gain is measured against the
    // numbers first shown.
    setLevel(4);
    ASSERT_TRUE(game.play("resume; wait idle"));
    EXPECT_TRUE(game.node(kSoldiers).shown()) << "a reload keeps the choice";
    EXPECT_TRUE(isGreen(kSummary + "/Hp"));

    const int lists = game.timesSent("0500");
    ASSERT_TRUE(game.play("back; expect state 0"));
    EXPECT_EQ(game.timesSent("0500"), lists) << "nothing was changed from here";
    // Opening the unit again takes the present numbers as the new starting point, so the same
    // value is no longer a gain. The choice of panel starts over with the hero too.
    open();
    EXPECT_FALSE(isGreen(kSummary + "/Hp"));
    EXPECT_TRUE(game.node("panelDetail/PanelHero").shown());
}

TEST_F(DetailTest, AUnitWithoutAMainHeroShowsNothingOfTheLastOne) {
    openSoldiers();
    const std::string gold = game.node("panelDetail/Top/Gold/Text").text();
    // Changed after the shown gold was read, so the stored and the displayed amount can be told
    // apart: 4321 reaches the store, while the page keeps its old text.
    game.withPlayer([](server::Player& player) { player.wallet.gold = 4321; });
    game.editNext("0510", [](Json& reply) { reply["unit"][0]["mHero"] = -1; });
    ASSERT_TRUE(game.play("back; tap panelMain/PanelRight/View/Unit_1; wait state 1"));
    for (const char* part : {"PanelRight", "PanelHero", "PanelSoldier"}) {
        EXPECT_FALSE(game.node("panelDetail")[part].shown()) << part;
    }
    EXPECT_EQ(game.stores().mData.gold, 4321);
    EXPECT_EQ(game.node("panelDetail/Top/Gold/Text").text(), gold) << "the wallet is not written either";
    EXPECT_TRUE(game.play("tap panelDetail/BtnBack; expect state 0"));
}

TEST_F(DetailTest, OddNumbersStayHarmless) {
    // Zero experience for the level would be the divisor of the percentage. The label has to give
    // "57 (0%)" instead.
    game.stores().base.uLvData.front().exp = 0;
    // Formation 9 is out of range. The soldiers then stand as in the first formation, which the
    // covered BtnBefore confirms.
    game.editNext("0510", [](Json& reply) {
        reply["unit"][0]["exp"] = 57;
        reply["unit"][0]["solNowForm"] = 9;
    });
    openSoldiers();
    EXPECT_EQ(game.node(kSummary + "/Exp").text(), "57 (0%)");
    EXPECT_EQ(game.node(kSoldiers + "/SolView/sol_1").position(), Vec2(140, 60));
    EXPECT_TRUE(game.node(kSoldiers + "/Formation/BtnBefore/No").shown());
}

TEST_F(DetailTest, OnlyAnAllowedNewFormationIsSentAndARefusalKeepsTheOldOne) {
    // Locks the second formation and allows the third.
    game.editNext("0510", [](Json& reply) {
        reply["unit"][0]["solTForm2"] = 0;
        reply["unit"][0]["solTForm3"] = 1;
    });
    openSoldiers();
    const std::string next = "tap " + kSoldiers + "/Formation/BtnNext;";
    const std::string change = "tap " + kSoldiers + "/Formation/BtnChange; wait idle;";
    // The first change is tapped on the formation already in use and the second on the locked one,
    // so neither may send a request.
    ASSERT_TRUE(game.play(change + next + change));
    EXPECT_EQ(game.timesSent("0542"), 0);

    game.refuseNext("0542", ENUM_POPUP1::SOLFORM1);
    ASSERT_TRUE(game.play(next + change + "expect state 27; back; expect state 1"));
    // The reply's fields count from 1 and the request from 0, so solTForm3 is sent as "2".
    EXPECT_EQ(game.sentField("0542", "form"), "2");
    EXPECT_FALSE(game.node(kSoldiers + "/Formation/BtnChange/No").shown());
}

TEST_F(DetailTest, TrainingNeedsAnOwnedManualAndSurvivesARefusal) {
    openSoldiers();
    // OK without a chosen manual does nothing, and the training panel stays in state 17.
    ASSERT_TRUE(game.play("tap " + kSoldiers + "/Btns/BtnLvUp; tap panelLevelUp/BtnOk; expect state 17"));
    ASSERT_TRUE(game.play("tap panelLevelUp/View/Item_4; tap panelLevelUp/BtnOk"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::UNITLVUP2));

    game.refuseNext("0540", ENUM_POPUP1::UNITLVUP1);
    // The first count panel is left by going back. In the second, one tap on plus raises the count
    // from 1 to 2, the amount sent below.
    ASSERT_TRUE(
        game.play("back; tap panelLevelUp/View/Item_1; tap panelLevelUp/BtnOk; back; expect state 17;"
                  "tap panelLevelUp/BtnOk; tap popLvUpCnt/BtnPlus; tap popLvUpCnt/BtnOk; wait idle"));
    EXPECT_EQ(game.sentField("0540", "iCnt"), "2");
    ASSERT_TRUE(game.play("expect state 27; back; expect state 17"));
    EXPECT_TRUE(game.node("panelLevelUp/View/Item_1/Select").visible());
    // The soldiers stay hidden while the training panel is open and return a frame after it
    // closes.
    EXPECT_FALSE(game.node(kSoldiers + "/SolView").shown());

    ASSERT_TRUE(game.play("back; expect state 1; frames 1"));
    EXPECT_TRUE(game.node(kSoldiers + "/SolView").shown());
}

TEST_F(DetailTest, AClassThatCannotBePaidIsRefusedAndCostsNothing) {
    setLevel(3);
    game.withPlayer([](server::Player& player) { player.wallet.gold = 299; });
    openSoldiers();
    ASSERT_TRUE(game.play("tap " + kSoldiers +
                          "/Btns/BtnClass; tap panelClassChange/View/Class_4;"
                          "tap panelClassChange/BtnOk; wait idle; expect state 27"));
    EXPECT_FALSE(game.node("panelClassChange").shown()) << "the message stands over the detail";
    // Leaving the message returns to the class panel with the choice kept, so the player need not
    // pick again.
    ASSERT_TRUE(game.play("back; expect state 20"));
    EXPECT_TRUE(game.node("panelClassChange/View/Class_4/Select").visible());
    // Loading again shows the server's own values, so the gold of 299 and the old class name prove
    // that nothing was charged or changed there.
    EXPECT_TRUE(
        game.play("back; resume; wait idle; expect text panelDetail/Top/Gold/Text 299;"
                  "expect text " +
                  kSummary + "/CName 민병대"));
}

TEST_F(DetailTest, MoreThanThreeClassesWidenTheFrameAndFewerKeepItAsBuilt) {
    const auto sizeOf = [&](const char* part) {
        return game.node(std::string("panelClassChange/") + part).size();
    };
    // Measured before the panel first opens, so these are the sizes as built.
    const Vec2 back = sizeOf("Back"), titlebar = sizeOf("Back/titlebar"), up = sizeOf("Up");
    const float cell = game.scene().prototype("ClassItem").size().x;
    setLevel(3);
    openSoldiers();
    ASSERT_TRUE(game.play("tap " + kSoldiers + "/Btns/BtnClass"));
    ASSERT_EQ(game.node("panelClassChange/View").children().size(), 5U);
    // With five classes the frame spans five cells plus 40, while the title bar, the upper part
    // and the view are exactly five cells wide.
    EXPECT_EQ(sizeOf("Back"), Vec2(5 * cell + 40, 820));
    EXPECT_EQ(sizeOf("Back/titlebar"), Vec2(5 * cell, 60));
    EXPECT_EQ(sizeOf("Up"), Vec2(5 * cell, 160));
    EXPECT_EQ(sizeOf("View").x, 5 * cell);

    // Riders have one class to go on to.
    game.editNext("0510", [](Json& reply) { reply["unit"][0].update({{"solClass", 2}, {"lv", 10}}); });
    ASSERT_TRUE(game.play("back; expect state 1; resume; wait idle; tap " + kSoldiers + "/Btns/BtnClass"));
    ASSERT_EQ(game.node("panelClassChange/View").children().size(), 1U);
    // The same panel was widened a moment ago, so the built sizes have to be put back, not merely
    // left alone. The view still follows the count and shrinks to one cell.
    EXPECT_EQ(sizeOf("Back"), back);
    EXPECT_EQ(sizeOf("Back/titlebar"), titlebar);
    EXPECT_EQ(sizeOf("Up"), up);
    EXPECT_EQ(sizeOf("View").x, cell);
}

}  // namespace
}  // namespace sixfold::unit
