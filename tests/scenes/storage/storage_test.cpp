/*
 * Tests the equipment and item screens, the basket for selling several pieces, and the dragging
 * and row count of the lists. Scripts tap and drag, and the outcome is read from node names,
 * texts, request fields and the stored wallet. Request 0810 fetches the equipment and 0811 sells
 * the basket, while 0800 fetches the items and 0801 uses one. For the sorting test, stock sets up
 * known pieces and listed reads back their order.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "scenes/storage/equip.h"
#include "scenes/storage/inven.h"
#include "tests/scenes/test_game.h"

namespace sixfold {
namespace {

using nlohmann::json;
using testing::ElementsAre;

/// Reloads the list with one piece for each row, numbered from 1, which is the first piece with those
/// changes.
void stock(TestGame& game, const std::vector<json>& changes) {
    game.editNext("0810", [changes](json& reply) {
        json pieces = json::array();
        for (const json& change : changes) {
            pieces.push_back(reply["equip"][0]);
            pieces.back().update(change);
            // Set after the change is applied, so a change cannot override the number, and after
            // the push, so numbering starts at 1.
            pieces.back()["idx"] = pieces.size();
        }
        reply["equip"] = pieces;
        // Works as a percentage: a piece with 1234 gold is priced at 1234 * 30 / 100, cut down to
        // 370.
        reply["data"][0]["sell"] = 30;
    });
    ASSERT_TRUE(game.play("resume; wait idle"));
}

// Drops the six characters of "Equip_", so Equip_12 is listed as 12.
std::vector<std::string> listed(TestGame& game) {
    std::vector<std::string> names;
    for (const auto& cell : game.node("panelMain/View/ScrollPanel").children())
        names.push_back(cell->name().substr(6));
    return names;
}

TEST(Equipment, TheThreeSortsReverseTiesAndKeepEveryPiece) {
    TestGame game("090_equip");
    stock(game, {{{"grade", 2}},
                 {{"grade", 2}},
                 {{"grade", -5}},
                 {{"grade", 3}, {"state", 1}},
                 {{"type", 1}, {"grade", 2}}});
    // Grades run from low to high. Piece 5 has the same grade as 1 and 2 but follows them because
    // of its type.
    EXPECT_THAT(listed(game), ElementsAre("3", "2", "1", "5", "4"));
    ASSERT_TRUE(game.play("tap panelMain/Btn/BtnSort"));
    // Grades now run from high to low. Pieces 1 and 2 tie and swap places at every sort (2 1, 1 2,
    // 2 1), since each sort starts from the order the last one left.
    EXPECT_THAT(listed(game), ElementsAre("4", "1", "2", "5", "3"));
    ASSERT_TRUE(game.play("tap panelMain/Btn/BtnSort"));
    // Piece 4, the one changed to state 1, goes last despite its top grade. The others still run
    // from high to low.
    EXPECT_THAT(listed(game), ElementsAre("2", "1", "5", "3", "4"));
}

TEST(Equipment, AWornPieceIsNotSoldAloneAndALostSelectionIsCleared) {
    TestGame game("090_equip");
    stock(game, {{{"gold", 1234}}, {{"gold", 2147483647}, {"hIdx", 1300}, {"hName", 11300}}});
    // For Equip_2 the product 2147483647 * 30 is 64424509410, beyond a 32-bit int, before dividing
    // by 100 gives 644245094. Its hIdx marks it as worn, so the sell button leaves the scene in
    // state 0.
    EXPECT_TRUE(game.play(
        "expect text panelMain/View/ScrollPanel/Equip_1/Price 370;"
        "expect text panelMain/View/ScrollPanel/Equip_2/Price 644245094;"
        "tap panelMain/View/ScrollPanel/Equip_2; tap panelMain/Detail/Item/Btn/BtnSell; expect state 0"));
    // The new list has a single piece, so the chosen Equip_2 is gone and its detail must close.
    stock(game, {json::object()});
    EXPECT_FALSE(game.node("panelMain/Detail/Item").shown());
}

TEST(Equipment, TheBasketIsSentWithItsHolesAndSurvivesARefusal) {
    TestGame game("090_equip");
    game.refuseNext("0811", ENUM_POPUP1::DATAERROR1);
    // Three pieces fill slots 0 to 2, then the middle one is tapped in the basket and leaves. Its
    // slot stays open, and 3 does not move up.
    ASSERT_TRUE(
        game.play("tap panelMain/Btn/BtnSellMulti; tap panelMultiSell/TargetView/ScrollPanel/Equip_1;"
                  "tap panelMultiSell/TargetView/ScrollPanel/Equip_2; tap "
                  "panelMultiSell/TargetView/ScrollPanel/Equip_3;"
                  "tap panelMultiSell/SellView/ScrollPanel/Equip_2; tap panelMultiSell/ButtonSell;"
                  "tap popSell/ButtonYes; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::DATAERROR1));
    for (const auto& [field, value] :
         {std::pair{"eIdx0", "1"}, {"eIdx1", "-1"}, {"eIdx2", "3"}, {"eIdx29", "-1"}}) {
        EXPECT_EQ(game.sentField("0811", field), value);
    }

    game.answerNext("0811", R"({"code":{"type":0}})");
    // The first step closes the refusal. The sale is then confirmed without refilling the basket,
    // and the message counts the 2 pieces still in it.
    ASSERT_TRUE(game.play("back; tap panelMultiSell/ButtonSell; tap popSell/ButtonYes; wait idle"));
    EXPECT_EQ(game.node("panelPop1/Body/Text").text(),
              game.game().texts.format(ENUM_POPUP1::SELLCOMPLETE2, 2, 0));
}

TEST(Equipment, TheGradeButtonsRefillTheBasketWhereTheListsStandAndReopeningStartsAtTheTop) {
    TestGame game("090_equip");
    ASSERT_TRUE(
        game.play("give equipment 1012 40; resume; wait idle; tap panelMain/Btn/BtnSellMulti;"
                  "press panelMultiSell/TargetView/ScrollPanel/Equip_*6; move 0 70; release"));
    // Held by reference, so each later read gives the current position. The top of the list is 1.
    const ScrollView& candidates = game.node("panelMultiSell/TargetView").scroll();
    const float scrolled = candidates.position();
    // If the drag had not scrolled, the comparisons below would hold at the top and prove nothing.
    ASSERT_LT(scrolled, 1);

    for (const char* button : {"ButtonSelect1", "ButtonSelect2"}) {
        ASSERT_TRUE(game.play(std::string("tap panelMultiSell/") + button));
        EXPECT_EQ(candidates.position(), scrolled) << button;
    }
    ASSERT_TRUE(game.play("back; expect state 0; tap panelMain/Btn/BtnSellMulti"));
    EXPECT_EQ(candidates.position(), 1);
    EXPECT_EQ(game.node("panelMultiSell/Text5").text(), "0 / 30");
}

TEST(Items, UsingOneOfAStackPatchesItWithoutAReloadAndAnUnreadableReplyPatchesNothing) {
    TestGame game("080_inven");
    const std::string use =
        "tap panelMain/View/ScrollPanel/Item_51; tap panelMain/Detail/Item/Btn/BtnUse; wait idle;";
    ASSERT_TRUE(game.play("give item 51 2; resume; wait idle;" + use +
                          "back; expect text panelMain/Detail/Item/Info2/Text2 ×2"));
    // One request comes from opening and one from resume. Using the item adds none, so the new
    // count comes without a fresh list.
    EXPECT_EQ(game.timesSent("0800"), 2);
    const auto gold = game.stores().mData.gold;
    EXPECT_GT(gold, 10000);

    game.editNext("0801", [](json& reply) { reply["data"][0].erase("freePass"); });
    ASSERT_TRUE(game.play(use));
    EXPECT_EQ(game.state(), inven::POPUP_ERROR);
    EXPECT_EQ(game.stores().mData.gold, gold);
    // Closing this error leaves for the title scene and does not return to the items.
    EXPECT_TRUE(game.play("back; wait scene 010_title"));
}

TEST(Items, AnEmptyStackClearsTheSelectionButLeavesTheDetailAsItWas) {
    TestGame game("080_inven");
    game.editNext("0800", [](json& reply) {
        // Copied first, because push_back may move the array's elements in memory.
        json empty = reply["item"][0];
        empty.update({{"idx", 999}, {"cnt", 0}});
        reply["item"].push_back(empty);
    });
    ASSERT_TRUE(game.play("give item 51 2; resume; wait idle; tap panelMain/View/ScrollPanel/Item_51"));
    const std::string name = game.node("panelMain/Detail/Item/Top/Name").text();
    ASSERT_TRUE(game.play("tap panelMain/View/ScrollPanel/Item_999; frames 1"));
    // Tapping the empty stack drops the choice but redraws nothing: the detail and the Select mark
    // still show item 51.
    EXPECT_TRUE(game.node("panelMain/Detail/Item").shown());
    EXPECT_EQ(game.node("panelMain/Detail/Item/Top/Name").text(), name);
    EXPECT_TRUE(game.node("panelMain/View/ScrollPanel/Item_51/Select").shown());
    EXPECT_FALSE(game.node("panelMain/View/ScrollPanel/Item_999/Select").shown());

    // Nothing is chosen any more, so the detail's buttons do nothing.
    ASSERT_TRUE(game.play("tap panelMain/Detail/Item/Btn/BtnUse; tap panelMain/Detail/Item/Btn/BtnSell"));
    EXPECT_EQ(game.timesSent("0801"), 0);
    EXPECT_EQ(game.state(), inven::MAIN);
}

TEST(Lists, ADragScrollsWithoutSelectingAndAShortGridGetsAnExtraRow) {
    TestGame game("090_equip");
    ASSERT_TRUE(
        game.play("give equipment 1012 40; resume; wait idle; press panelMain/View/ScrollPanel/Equip_*6; "
                  "move 0 70; release"));
    // A press that moves 70 before its release scrolls and does not count as a tap. The same goes
    // for the 40 below.
    EXPECT_FALSE(game.node("panelMain/Detail/Item").shown());
    EXPECT_TRUE(game.play(
        "press panelMain/View/ScrollPanel/Equip_*6; move 0 40; release; wait shown panelMain/Detail/Item 0"));

    // Five cells make a row and a part row counts as one, so 6 gives 2 and 11 gives 3. A list of 3
    // does not fill its first row and gets a second.
    for (const auto& [count, rows] : {std::pair{3, 2}, {5, 1}, {6, 2}, {10, 2}, {11, 3}}) {
        EXPECT_EQ(gridRowCount(count, 5), rows) << count;
    }
}

}  // namespace
}  // namespace sixfold
