/*
 * Pins the exact places of reward cells in letters, packages and shop rows, and of the card that
 * appears while a reward is held. fillSlots shapes a row of the reply, a script opens the panel,
 * and placesOf gives the places to compare. In each expected list the cells come first and the
 * last entry is the place of the row that holds them.
 */
#include "tests/scenes/main/lobby_fixture.h"

namespace sixfold::main {
namespace {

using Places = std::vector<Vec2>;

/// Fills the slots of a reply's row that are named with its first reward and empties the others.
void fillSlots(nlohmann::json& row, std::initializer_list<int> filled) {
    // The copy is needed because the loop overwrites its own source: once slot 1 is emptied, later
    // slots would inherit its -1.
    const nlohmann::json first = row;
    for (int slot = 1; slot <= 5; ++slot) {
        // The list counts slots from 0, while the keys of the reply count from 1.
        const bool kept = std::ranges::count(filled, slot - 1) > 0;
        for (const char* key : {"gType", "gName", "gEx", "gImg", "gAmount"})
            row[key + std::to_string(slot)] = first[std::string(key) + "1"];
        // Only the type marks a slot as empty. Name, picture and amount stay filled, so a panel
        // that looked at those would show too many rewards.
        if (!kept) row["gType" + std::to_string(slot)] = -1;
    }
}

TEST_F(LobbyTest, ALettersRewardsStand175ApartAndTheRowMovesToCentreThem) {
    // Filled slots close up, so slot 2 alone still stands at -350. The row's x is 437.5 - 87.5 *
    // n: two cells at -350 and -175 have their middle at -262.5, and the row at 262.5 brings it to
    // 0.
    const struct {
        std::initializer_list<int> slots;
        Places places;
    } cases[]{{{}, {{437.5, -114}}},
              {{2}, {{-350, 0}, {350, -114}}},
              {{0, 2}, {{-350, 0}, {-175, 0}, {262.5, -114}}},
              {{0, 1, 4}, {{-350, 0}, {-175, 0}, {0, 0}, {175, -114}}},
              {{1, 2, 3, 4}, {{-350, 0}, {-175, 0}, {0, 0}, {175, 0}, {87.5, -114}}},
              {{0, 1, 2, 3, 4}, {{-350, 0}, {-175, 0}, {0, 0}, {175, 0}, {350, 0}, {0, -114}}}};
    for (const auto& [slots, places] : cases) {
        game.editNext("0410", [&](Json& reply) { fillSlots(reply["post"][0], slots); });
        ASSERT_TRUE(game.play("tap panelMain/PanelLeft/BtnPost; wait idle"));
        EXPECT_EQ(placesOf(game.node("panelPost/Ui/Contents/Attach")), places) << slots.size() << " rewards";
        ASSERT_TRUE(game.play("tap panelPost/Ui/BtnClose"));
    }
}

// The fourth reward starts the lower row at y -70. Only fewer than three rewards shift the
// package's row, by 87.5 for each one missing, since three already span its width.
TEST_F(LobbyTest, APackagesRewardsFillTwoRowsOfThreeAndAShopRowFiveFromTheLeft) {
    const struct {
        std::initializer_list<int> slots;
        Places inPackage;
    } cases[]{{{3}, {{-175, 70}, {175, 0}}},
              {{0, 4}, {{-175, 70}, {0, 70}, {87.5, 0}}},
              {{0, 2, 3}, {{-175, 70}, {0, 70}, {175, 70}, {0, 0}}},
              {{0, 1, 2, 4}, {{-175, 70}, {0, 70}, {175, 70}, {-175, -70}, {0, 0}}},
              {{0, 1, 2, 3, 4}, {{-175, 70}, {0, 70}, {175, 70}, {-175, -70}, {0, -70}, {0, 0}}}};
    for (const auto& [slots, inPackage] : cases) {
        const auto edit = [&](Json& reply) {
            for (Json& row : reply["data"]) {
                if (row["idx"] == 2) fillSlots(row, slots);
            }
        };
        // The package and the shop each fetch 0420 on opening, so the edit has to be set again for
        // the second panel.
        game.editNext("0420", edit);
        ASSERT_TRUE(game.play("tap panelMain/Top/Event/Event_3; wait idle"));
        EXPECT_EQ(placesOf(game.node("panelPackage/Ui/View/cShop_2/Attach")), inPackage);
        ASSERT_TRUE(game.play("tap panelPackage/Ui/BtnClose; wait idle"));

        game.editNext("0420", edit);
        ASSERT_TRUE(game.play("tap panelMain/PanelLeft/BtnRuneShop; wait idle"));
        Places inShop;
        for (std::size_t s = 0; s < slots.size(); ++s)
            inShop.emplace_back(175 * static_cast<float>(s) - 350, 0);
        // In the shop the row stays put however many rewards it holds.
        inShop.emplace_back(-206, -52);
        EXPECT_EQ(placesOf(game.node("panelCashShop/Ui/View/ScrollPanel/cShop_2/Attach")), inShop);
        ASSERT_TRUE(game.play("tap panelCashShop/Ui/Button; wait idle"));
    }
}

// A positive y puts the card above its reward. On the tall board, day 7 ends the top row and its
// card goes below, while day 8 starts the second row and has room above it.
TEST_F(LobbyTest, AHeldRewardsCardRestsAboveItsRewardOrBelowTheFirstWeekOfATallBoard) {
    const struct {
        const char* open;
        const char* reward;
        Vec2 place;
        bool fourWeeks = false;
    } cases[]{
        {"tap panelMain/Top/Event/Event_2", "panelAtt/Ui/AttView/Att_1_3", {0, 200}},
        {"tap panelMain/PanelLeft/BtnPost; wait idle", "panelPost/Ui/Contents/Attach/Attach_*_3", {0, 180}},
        {"tap panelMain/PanelLeft/BtnRuneShop; wait idle",
         "panelCashShop/Ui/View/ScrollPanel/cShop_1/Attach/Attach_1_0",
         {0, 180}},
        {"tap panelMain/Top/Event/Event_3; wait idle",
         "panelPackage/Ui/View/cShop_2/Attach/Attach_2_1",
         {0, 180}},
        // Four weeks make the board 760 high.
        {"tap panelMain/Top/Event/Event_2", "panelAtt/Ui/AttView/Att_1_7", {0, -200}, true},
        {"tap panelMain/Top/Event/Event_2", "panelAtt/Ui/AttView/Att_1_8", {0, 200}, true}};
    for (const auto& [open, reward, place, fourWeeks] : cases) {
        // The first tall case builds the board and the second finds it 760 high and skips the
        // reload. These cases stand last because the board stays tall afterwards.
        if (fourWeeks && game.node("panelAtt/Ui/AttView").size().y < 700) {
            ASSERT_TRUE(reload([](Json& reply) {
                Json& days = reply["att"];
                // The loop reads from a copy because it appends to the list itself. Each day is
                // shifted from its original number: day 3 gives 10, 17 and 24.
                const Json week = days;
                for (int more = 1; more < 4; ++more) {
                    for (Json day : week) {
                        if (day["att"] != 1) continue;
                        day["day"] = day["day"].get<int>() + 7 * more;
                        days.push_back(day);
                    }
                }
            }));
        }
        ASSERT_TRUE(game.play(open));
        ASSERT_TRUE(game.play(std::string("press ") + reward));
        const std::string panel(std::string_view(reward).substr(0, std::string_view(reward).find('/')));
        const Node* card = game.scene().root().find(panel + "/Ui/Detail");
        ASSERT_NE(card, nullptr) << reward;
        // The difference of the two centres does not depend on where the panel or the reward
        // stands on the canvas.
        EXPECT_EQ(card->canvasRect().centre() - game.node(reward).canvasRect().centre(), place) << reward;
        ASSERT_TRUE(game.play("release; back; wait idle"));
    }
}

}  // namespace
}  // namespace sixfold::main
