/*
 * Opens the panels that hang off the lobby by scripted taps and checks what they show, what they
 * send and what state they leave behind. A test changes or refuses a reply before the tap that
 * asks for it, because such a change applies to the next reply of that number only. Counts from
 * timesSent then tell whether a panel fetched again or stayed silent, and the player's record and
 * the settings tell whether a refused action left a trace.
 */
#include "engine/ui/input_field.h"
#include "tests/scenes/main/lobby_fixture.h"

namespace sixfold::main {
namespace {

using namespace SCENE_STATE;

// The muster board opens without a wait because its rows came with the lobby's load, while the
// shop and the package first fetch list 0420.
constexpr const char* kOpenMuster = "tap panelMain/Top/Event/Event_2";
constexpr const char* kOpenShop = "tap panelMain/PanelLeft/BtnRuneShop; wait idle";
constexpr const char* kOpenPackage = "tap panelMain/Top/Event/Event_3; wait idle";

// The column count is held between 1 and 7, and the rows are rounded up: 0 columns become 1 with 7
// rows, 4 columns need 2 rows for 7 days, and 9 become 7 with a single row. Type 5 has no days in
// the reply, which leaves a board of height 0.
TEST_F(LobbyTest, ABoardHasOneToSevenColumnsAndMayHaveNoRows) {
    const Vec2 cell = game.scene().prototype("attItem").size();
    const struct {
        int columns, type;
        Vec2 grid;
    } cases[]{{0, 1, {1, 7}}, {4, 1, {4, 2}}, {9, 1, {7, 1}}, {7, 5, {7, 0}}};
    for (const auto& board : cases) {
        ASSERT_TRUE(reload([&](Json& reply) {
            reply["event"][1].update({{"aIdx1", board.columns}, {"type", board.type}});
        }));
        ASSERT_TRUE(game.play(kOpenMuster));
        EXPECT_EQ(game.node("panelAtt/Ui/AttView").size(), cell * board.grid);
        EXPECT_EQ(game.node("panelAtt/Ui/AttView").children().size(), board.type == 1 ? 7U : 0U);
        ASSERT_TRUE(game.play("back; expect state 0"));
    }
    // Four boards have been opened by now, so a count of 1 means that looking at a board does not
    // send 0401 each time.
    EXPECT_EQ(game.timesSent("0401"), 1);
}

// The edited code makes the lobby offer the board although the account has claimed already, so the
// refusal comes from the server. The reload at the end compares the gold with the server's own
// figure.
TEST_F(LobbyTest, ASecondClaimIsRefusedAndChangesNothing) {
    ASSERT_TRUE(reload([](Json& reply) { reply["code"]["type"] = -1; }));
    ASSERT_TRUE(game.play("tap panelAtt/Ui/Button; wait idle"));
    EXPECT_TRUE(game.says(ENUM_UI::ALREADYATT));
    EXPECT_TRUE(game.play("back; expect state 0; wait hidden panelAtt 1; resume; wait idle"));
    EXPECT_EQ(player.gold, 12000);
}

// Back closes the board while the finger is still down. The card has to leave the tree at that
// moment, since the release comes too late to remove it, and the late release must not keep the
// next press from showing a new card.
TEST_F(LobbyTest, AHeldRewardsCardGoesWithTheReward) {
    ASSERT_TRUE(game.play(kOpenMuster));
    ASSERT_TRUE(game.play("press panelAtt/Ui/AttView/Att_1_3; wait shown panelAtt/Ui/Detail 1; back"));
    EXPECT_EQ(game.scene().root().find("panelAtt/Ui/Detail"), nullptr);
    ASSERT_TRUE(game.play("release"));
    ASSERT_TRUE(game.play(kOpenMuster));
    EXPECT_TRUE(game.play("press panelAtt/Ui/AttView/Att_1_4; wait shown panelAtt/Ui/Detail 1"));
}

// Both ways of getting nothing end in state 5 with one more request for the list: the count of
// 0410 goes from 2 after the refusal to 3 after the empty letter.
TEST_F(LobbyTest, ARefusedOrEmptyLetterLeadsBackToAFreshList) {
    game.refuseNext("0411", ENUM_POPUP1::POSTERROR1);
    ASSERT_TRUE(
        game.play("tap panelMain/PanelLeft/BtnPost; wait idle; tap panelPost/Ui/Contents/Btn; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::POSTERROR1));
    ASSERT_TRUE(game.play("back; wait state 5"));
    EXPECT_EQ(game.timesSent("0410"), 2);

    // A type of -1 marks a slot as empty. With all five empty there is no reward to announce, so
    // no popup may appear.
    game.editNext("0411", [](Json& reply) {
        for (int slot = 1; slot <= 5; ++slot) reply["data"][0]["gType" + std::to_string(slot)] = -1;
    });
    ASSERT_TRUE(
        game.play("tap panelPost/Ui/View/ScrollPanel/post_*; tap panelPost/Ui/Contents/Btn; wait state 5"));
    EXPECT_FALSE(shows("panelPop1"));
    EXPECT_EQ(game.timesSent("0410"), 3);
}

// Tabs stand in the order in which their pages first occur in the list, 125 apart: page 2 owns
// Menu3 and takes 320, page 1 owns Menu2 and takes 195. Page 0 has no row, so Menu1 is hidden, and
// page 7 has no tab at all.
TEST_F(LobbyTest, TabsFollowTheListAndAnUnknownPageIsLeftOut) {
    game.editNext("0420", [](Json& reply) {
        Json& rows = reply["data"];
        rows = Json::array({rows[0], rows[1], rows[2]});
        rows[0]["page"] = 2;
        rows[1]["page"] = 7;
        rows[2]["page"] = 1;
    });
    ASSERT_TRUE(game.play(kOpenShop));
    EXPECT_EQ(game.node("panelCashShop/Ui/Side/Menu3").position().y, 320);
    EXPECT_EQ(game.node("panelCashShop/Ui/Side/Menu2").position().y, 195);
    EXPECT_FALSE(shows("panelCashShop/Ui/Side/Menu1"));
    EXPECT_TRUE(game.node("panelCashShop/Ui/View/ScrollPanel").children().empty());

    // Nothing was bought, so closing the shop must not load the lobby again.
    const int loads = game.timesSent("0400");
    ASSERT_TRUE(game.play("back; expect state 0"));
    EXPECT_EQ(game.timesSent("0400"), loads);
}

// A single back has to undo everything the opening had begun, the panel as well as the music.
TEST_F(LobbyTest, ARefusedShopListBringsBackTheLobbyAndItsMusic) {
    game.refuseNext("0420", ENUM_POPUP1::NOWMAKING);
    ASSERT_TRUE(game.play(kOpenShop));
    ASSERT_TRUE(game.play("back; expect state 0"));
    EXPECT_FALSE(shows("panelCashShop"));
    EXPECT_EQ(game.game().music.number(), BGM_LIST::MAIN);
}

// A bCnt of -1 means no limit and must give an empty text, not a count of -1. The 2 of the second
// row goes through the BUYCOUNT text.
TEST_F(LobbyTest, APromotionReplacesTheRewardsAndShowsOnlyARealLimit) {
    game.editNext("0420", [](Json& reply) {
        reply["data"][0].update({{"gPromo", "1"}, {"bCnt", -1}});
        reply["data"][1].update({{"gPromo", "1"}, {"bCnt", 2}});
    });
    ASSERT_TRUE(game.play(kOpenPackage));
    EXPECT_FALSE(shows("panelPackage/Ui/View/cShop_1/Attach"));
    EXPECT_EQ(game.node("panelPackage/Ui/View/cShop_1/TextEx").text(), "");
    EXPECT_EQ(game.node("panelPackage/Ui/View/cShop_2/TextEx").text(),
              game.game().texts.format(ENUM_UI::BUYCOUNT, 2));
}

// The three values are different ways of pointing at no package: 0, -1 and an index that the list
// does not hold.
TEST_F(LobbyTest, APackageWithNothingOnOfferClosesAtOnce) {
    ASSERT_TRUE(reload([](Json& reply) {
        reply["event"][2].update({{"val1", 0}, {"aIdx2", -1}, {"aIdx3", 99}});
    }));
    ASSERT_TRUE(game.play(kOpenPackage));
    EXPECT_EQ(game.state(), MAIN);
    EXPECT_FALSE(shows("panelPackage"));
}

// Leaving the panel during a press cancels the choice. The few frames after reopening make sure
// that the old press does not buy in the new panel either, hence no 0403 so far.
TEST_F(LobbyTest, StaminaIsBoughtOnlyByAChoiceAndOnlyASuccessCounts) {
    constexpr const char* kOpen = "tap panelMain/Top/Stamina/BtnStamina";
    ASSERT_TRUE(game.play(kOpen));
    ASSERT_TRUE(game.play("press panelPopBuy/bg/Use/Use_0; back; release; expect state 0"));
    ASSERT_TRUE(game.play(kOpen));
    ASSERT_TRUE(game.play("frames 3; expect state 3"));
    EXPECT_EQ(game.timesSent("0403"), 0);

    // Only the code is changed and the rest of the reply stays as the server wrote it. The runes
    // must therefore be taken over only after the code has been looked at.
    game.editNext("0403", [](Json& reply) { reply["code"]["type"] = ENUM_POPUP1::BUYERROR18; });
    ASSERT_TRUE(game.play("tap panelPopBuy/bg/Use/Use_0; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::BUYERROR18));
    EXPECT_EQ(player.runeM, 600);
}

// A second escaping would turn a%26b into a%2526b. The field keeps the raw text so that the player
// can correct it.
TEST_F(LobbyTest, ACouponIsEscapedOnceAndAnUnknownOneStaysTyped) {
    ASSERT_TRUE(
        game.play("tap panelMain/PanelLeft/BtnConfig; type panelConfig/Ui/Coupon/InputCoupon a&b;"
                  "tap panelConfig/Ui/Coupon/Btn; wait idle"));
    EXPECT_EQ(game.sentField("0430", "coupon"), "a%26b");
    EXPECT_TRUE(game.says(ENUM_POPUP1::COUPONERROR1));
    EXPECT_EQ(game.node("panelConfig/Ui/Coupon/InputCoupon").input().value(), "a&b");
}

// Left as it is, the & in the name would end the field it stands in and cc=x would be read as a
// further header of the letter.
TEST_F(LobbyTest, TheSupportLetterCannotBeBentByThePlayersName) {
    ASSERT_TRUE(reloadWith({{"name", "a+b &cc=x"}}));
    ASSERT_TRUE(game.play("tap panelMain/PanelLeft/BtnConfig; tap panelConfig/Ui/Btns/BtnMail"));
    const std::string& link = game.device().openedUrls.at(0);
    EXPECT_TRUE(link.starts_with("mailto:" + game.game().config.supportAddress + "?subject="));
    EXPECT_TRUE(link.find("a%2Bb%20%26cc%3Dx") != std::string::npos) << link;
}

// Walks one account through the whole change. An answer with an empty uId only reports an error,
// and the new id has to pass its check before the confirmations below.
TEST_F(LobbyTest, BreakingALinkStoresTheCredentialsOnlyOnceTheServerAgrees) {
    settings.setInt(myPrefs::uLoginType, 1);
    game.answerNext("0011", R"({"code":{"type":0},"user":[{"uId":""}]})");
    ASSERT_TRUE(game.play("tap panelMain/PanelLeft/BtnConfig; tap panelConfig/Ui/Btns/BtnAccDelete"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::DELETEERROR1));
    ASSERT_TRUE(
        game.play("back; tap panelConfig/Ui/Btns/BtnAccount; tap panelPop2/Body/ButtonYes; wait state 12;"
                  "type panelAccountBreak/Body/Type2/InputId newcomer;"
                  "tap panelAccountBreak/Body/Type2/ButtonCheck; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::IDOK));

    constexpr const char* kConfirm = "tap panelAccountBreak/Body/BtnConfirm; wait idle";
    // The second password field is still empty, so the mismatch is found on the device and 0012 is
    // not sent.
    ASSERT_TRUE(game.play("back; type panelAccountBreak/Body/Type2/InputPass fresh1"));
    ASSERT_TRUE(game.play(kConfirm));
    EXPECT_TRUE(game.says(ENUM_POPUP1::PASSERROR3));
    EXPECT_EQ(game.timesSent("0012"), 0);

    game.refuseNext("0012", ENUM_POPUP1::PASSERROR4);
    ASSERT_TRUE(game.play("back; type panelAccountBreak/Body/Type2/InputPass2 fresh1"));
    ASSERT_TRUE(game.play(kConfirm));
    EXPECT_EQ(settings.getString(myPrefs::id), "tester1");
    EXPECT_EQ(game.game().secrets.pass(), TestGame::kPassword);

    // ACCOUNTCHANGE arrives as a popup code like a refusal but is the server's consent, so now
    // both id and password are replaced.
    game.refuseNext("0012", ENUM_POPUP1::ACCOUNTCHANGE);
    ASSERT_TRUE(game.play("back"));
    ASSERT_TRUE(game.play(kConfirm));
    EXPECT_EQ(settings.getString(myPrefs::id), "newcomer");
    EXPECT_EQ(game.game().secrets.pass(), "fresh1");
    ASSERT_TRUE(game.play("back; expect state 13; tap panelPop1/Body/Button"));
    // The default of -1 tells a stored 0 from a setting that is missing.
    EXPECT_EQ(settings.getInt(myPrefs::uLoginType, -1), 0);
}

}  // namespace
}  // namespace sixfold::main
