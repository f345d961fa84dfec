/*
 * Plays the shop scene to check its countdown, its paid refresh, the purchase dialog and the
 * handling of refused or unreadable replies. Each test builds its own TestGame, queues a reply,
 * runs a script and reads texts, states and request counts. Request 0600 fetches the list, 0620
 * refreshes it and 0610 buys. Opening the scene already sends 0600 once, so a count of 2 after one
 * reload means that nothing more was asked for.
 */
#include <nlohmann/json.hpp>

#include "scenes/shop/shop_scene.h"
#include "tests/scenes/test_game.h"

namespace sixfold {
namespace {

using nlohmann::json;
using namespace shop;

constexpr const char* kShelf = "panelMain/View/ScrollPanel/Shop_1";

/// Reloads the list after changing the server's reply.
void reload(TestGame& game, std::function<void(json&)> edit) {
    game.editNext("0600", std::move(edit));
    // ASSERT_TRUE needs a function that returns void. A failure here ends only this helper, and
    // the calling test goes on.
    ASSERT_TRUE(game.play("resume; wait idle"));
}

TEST(Shop, ACountdownThatArrivesLongPastReloadsOnceAfterTheServersGrace) {
    TestGame game("060_shop");
    reload(game, [](json& reply) { reply["data"][0]["rTime"] = -3600; });
    ASSERT_TRUE(game.play("frames 60"));
    EXPECT_EQ(game.timesSent("0600"), 2);
    EXPECT_EQ(game.node("panelMain/Bottom/Text").text(), game.game().texts.getText(ENUM_UI::UPDATE));
    // The one extra request falls after the first 60 frames. Its reply is not edited, so the last
    // 60 frames pass without another.
    ASSERT_TRUE(game.play("frames 40; wait idle; frames 60"));
    EXPECT_EQ(game.timesSent("0600"), 3);
}

TEST(Shop, ACountdownThatRunsOutBehindAPopUpReloadsOnceTheGridIsBack) {
    TestGame game("060_shop");
    reload(game, [](json& reply) { reply["data"][0]["rTime"] = 1; });
    // The time runs out while the dialog is open in state 3, and 200 frames there must not send a
    // request.
    ASSERT_TRUE(game.play(std::string("tap ") + kShelf + "; frames 200; expect state 3"));
    EXPECT_EQ(game.timesSent("0600"), 2);
    ASSERT_TRUE(game.play("back; frames 2; wait idle"));
    EXPECT_EQ(game.timesSent("0600"), 3);
    EXPECT_FALSE(game.node(std::string(kShelf) + "/Select").shown());
}

TEST(Shop, TheRefreshOffersTheWaysToPayThatTheWalletAllows) {
    // The cards are listed in display order, and shortage is the message shown in their place,
    // with 0 for none.
    struct Case {
        int rType, price, runeY, runeM, gold;
        std::vector<std::string> options;
        int shortage;
    };
    // With rType 1 both runes count: 3 and 10 cover a price of 5 in two ways, while 2 and 2 make
    // only 4. A runeY of 0 leaves nothing to mix, so Use_0 stands alone. With rType 0 only gold
    // counts, and 99 is short of 100 despite the runes.
    const Case cases[]{{1, 5, 0, 10, 0, {"Use_0"}, 0},
                       {1, 5, 3, 10, 0, {"Use_1", "Use_0"}, 0},
                       {1, 5, 2, 2, 0, {}, ENUM_POPUP1::BUYERROR1},
                       {0, 100, 0, 0, 100, {"Use_0"}, 0},
                       {0, 100, 50, 50, 99, {}, ENUM_POPUP1::BUYERROR2}};
    TestGame game("060_shop");
    for (const Case& c : cases) {
        reload(game, [&c](json& reply) {
            json& data = reply["data"][0];
            data.update({{"rType", c.rType},
                         {"refresh", c.price},
                         {"runeY", c.runeY},
                         {"runeM", c.runeM},
                         {"gold", c.gold}});
        });
        ASSERT_TRUE(game.play("tap panelMain/Bottom/BtnOk"));
        std::vector<std::string> shown;
        for (const auto& card : game.node("popUpdate/Use").children()) shown.push_back(card->name());
        EXPECT_EQ(shown, c.options) << c.runeY << " " << c.runeM << " " << c.gold;
        EXPECT_EQ(game.node("popUpdate/TextNo").shown(), c.shortage != 0);
        if (c.shortage != 0) {
            EXPECT_EQ(game.node("popUpdate/TextNo").text(), game.game().texts.getText(c.shortage));
        }
        ASSERT_TRUE(game.play("back; expect state 0"));
    }
    reload(game, [](json& reply) { reply["data"][0].update({{"refresh", 5}, {"runeY", 3}, {"runeM", 10}}); });
    ASSERT_TRUE(game.play("tap panelMain/Bottom/BtnOk"));
    // Use_1 spends all 3 runeY and takes the other 2 of the price 5 from runeM. Use_0 has a single
    // amount, so its second text stays hidden.
    EXPECT_TRUE(game.node("popUpdate/Use/Use_1/Res/Text2").shown());
    EXPECT_EQ(game.node("popUpdate/Use/Use_1/Res/Text1").text(), "3");
    EXPECT_EQ(game.node("popUpdate/Use/Use_1/Res/Text2").text(), "2");
    EXPECT_FALSE(game.node("popUpdate/Use/Use_0/Res/Text2").shown());
}

TEST(Shop, ARefusedRefreshComesBackToItsLiveOptions) {
    TestGame game("060_shop");
    game.refuseNext("0620", ENUM_POPUP1::BUYERROR1);
    ASSERT_TRUE(game.play("tap panelMain/Bottom/BtnOk; tap popUpdate/Use/Use_1; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::BUYERROR1));
    // Closing the message must land in state 1 with the cards still usable. The second tap picks
    // the other card, which bType confirms.
    ASSERT_TRUE(game.play("tap panelPop1/Body/Button; expect state 1; tap popUpdate/Use/Use_0; wait idle"));
    EXPECT_EQ(game.timesSent("0620"), 2);
    EXPECT_EQ(game.sentField("0620", "bType"), "0");
    EXPECT_EQ(game.state(), POP_UPDATE_SUCCESS);
}

TEST(Shop, AnUnreadableListChangesNothingAndIsNotAskedForAgain) {
    const std::function<void(TestGame&)> faults[]{
        [](TestGame& game) { game.answerNext("0600", "<html>busy</html>"); },
        [](TestGame& game) { game.editNext("0600", [](json& reply) { reply["shop"][3].erase("nowHave"); }); },
        [](TestGame& game) {
            game.editNext("0600", [](json& reply) {
                // This value is readable, so it would reach the wallet if the reply were stored
                // piece by piece.
                reply["data"][0]["gold"] = 5;
                reply["shop"][0]["amount"] = "plenty";
            });
        },
    };
    for (const auto& fault : faults) {
        TestGame game("060_shop");
        const mainstr before = game.stores().mData;
        const std::string stock = game.node(kShelf).find("Cnt")->text();
        fault(game);
        ASSERT_TRUE(game.play("resume; wait idle; frames 30"));
        EXPECT_EQ(game.state(), POPUP_ERROR);
        EXPECT_TRUE(game.says(ENUM_POPUP1::ERROR));
        EXPECT_EQ(game.stores().mData.gold, before.gold);
        EXPECT_EQ(game.node(std::string(kShelf) + "/Cnt").text(), stock);
        EXPECT_EQ(game.timesSent("0600"), 2);
    }
}

TEST(Shop, TotalsAndHoldingsDoNotOverflowAndARefusalNeedsOnlyItsCode) {
    TestGame game("060_shop");
    reload(game, [](json& reply) {
        reply["shop"][0].update(
            {{"price", 2147483647}, {"amount", 3}, {"nowHave", 2147483647}, {"gType", 1}});
    });
    // Two pieces already pass the range of a 32-bit int: 2 * 2147483647 is 4294967294, and
    // 2147483647 + 2 is 2147483649.
    ASSERT_TRUE(game.play(std::string("tap ") + kShelf + "; tap popCnt/BtnPlus"));
    EXPECT_EQ(game.node("popCnt/TotalPrice").text(), "<color=#FF0000>4,294,967,294</color>");
    EXPECT_EQ(game.node("popCnt/Select/NowCnt").text(), "2147483647 → 2147483649");

    const int gold = game.stores().mData.gold;
    // An answer with a code but no data must count as a refusal and not as an unreadable reply.
    game.answerNext("0610", R"({"code":{"type":91146}})");
    ASSERT_TRUE(game.play("tap popCnt/BtnOk; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::NSHOPERROR2));
    ASSERT_TRUE(game.play("tap panelPop1/Body/Button; expect state 0; wait shown popCnt 0"));
    EXPECT_EQ(game.stores().mData.gold, gold);
    EXPECT_EQ(game.node("popCnt/MainCnt").text(), "2");
}

}  // namespace
}  // namespace sixfold
