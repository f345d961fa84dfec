/*
 * Exercises the summon scene: the strip of cards, free draws, the results and the hero catalogue.
 * Request 0700 fetches the cards, 0710 performs a summon and 0720 fetches the catalogue. A test
 * queues an edit or a refusal for the next reply, plays a script and then reads the nodes. The
 * script constants end in a semicolon, so they can be joined one after another. Each test gets a
 * new TestGame from the fixture.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "scenes/summon/summon_records.h"
#include "tests/scenes/test_game.h"

namespace sixfold::summon {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

// Both paths end in a slash, so a card's name can follow directly. They must stand above the
// script constants, which are built from them in order of definition.
const std::string kCards = "panelMain/View/ScrollPanel/";
const std::string kHeroes = "panelHero/View/ScrollPanel/";
const std::string kOpenCatalogue = "tap " + kCards + "SumList_-1/Use/Summon_-1_0; wait idle;";
const std::string kSummonOne = "tap " + kCards + "SumList_1/Use/Summon_1_0; wait idle;";
const std::string kOk = "tap panelPop1/Body/Button;";

class Summon : public testing::Test {
protected:
    // Queues the edit before resume asks for the cards, and hands the result back so that the
    // caller's ASSERT_TRUE can end the test.
    testing::AssertionResult reloadCards(std::function<void(json&)> edit) {
        game.editNext("0700", std::move(edit));
        return game.play("resume; frames 1; wait idle");
    }

    std::vector<std::string> namesBelow(std::string_view path) {
        std::vector<std::string> names;
        for (const auto& child : game.node(path).children()) names.push_back(child->name());
        return names;
    }

    TestGame game{"070_summon"};
};

TEST_F(Summon, FreeSummonsComeBackOneByOneAndTheMultiButtonIsFreeFromTwo) {
    ASSERT_TRUE(reloadCards([](json& reply) {
        reply["data"][0].update({{"s1Cnt", 0}, {"s1Time", 1}, {"s1ReTime", 2}, {"s1Max", 2}});
    }));
    const std::string card = kCards + "SumList_1/";
    const auto isFree = [&](const char* button) {
        return game.node(card + "Use/" + button + "/Text3").shown();
    };
    EXPECT_FALSE(isFree("Summon_1_0"));
    EXPECT_THAT(game.node(card + "Cnt/Text").text(), HasSubstr(game.game().texts.getText(ENUM_UI::UPDATE)));

    ASSERT_TRUE(game.play("frames 35"));
    // One draw has come back, which is enough for the single button but not for the multi button.
    EXPECT_TRUE(isFree("Summon_1_0"));
    EXPECT_FALSE(isFree("Summon_1_1"));
    // While it is not free, the multi button stops in state 1. The pool goes on filling behind
    // that popup and ends at its limit, 2 of 2.
    ASSERT_TRUE(game.play("tap " + card + "Use/Summon_1_1; expect state 1; frames 200; back"));
    EXPECT_EQ(game.node(card + "Cnt/Text").text(), game.game().texts.format(ENUM_UI::SUMMON1, 2, 2));

    // Now that it is free, the same button reaches state 2 with no further tap.
    ASSERT_TRUE(game.play("tap " + card + "Use/Summon_1_1; wait state 2"));
    EXPECT_EQ(game.sentField("0710", "order"), "1");
    EXPECT_EQ(game.sentField("0710", "type"), "-1");
}

TEST_F(Summon, AFreeMultiOffersAPaidMultisWorthAndThenShowsWhatThePoolHolds) {
    const std::string multi = kCards + "SumList_1/Use/Summon_1_1";
    const Texts& texts = game.game().texts;
    // The third text holds the pool and what the draws leave of it: 1,000,000 held and 6 drawn
    // leave 999,994.
    const auto offers = [&](int held, int draws) {
        EXPECT_EQ(game.node(multi + "/Text1").text(), texts.format(ENUM_UI::SUMMON3, draws)) << held;
        EXPECT_EQ(game.node(multi + "/Text3").text(), texts.format(ENUM_UI::SUMMON4, held, held - draws))
            << held;
    };
    for (const int held : {1'000'000, 5}) {
        ASSERT_TRUE(reloadCards([&](json& reply) {
            reply["data"][0]["s1Cnt"] = held;
            // A paid multi is worth 4 + 2 = 6 draws. With only 5 held, the free one offers 5 and
            // leaves 0.
            for (json& card : reply["summon"])
                if (card["idx"] == 1) card.update({{"multiple", 4}, {"mBonus", 2}});
        }));
        offers(held, std::min(held, 6));
    }

    game.editNext("0710", [](json& reply) {
        // The last reload left 5 in the pool, so the figure checked afterwards can only come from
        // this reply.
        reply["data"][0]["s1Cnt"] = 999'994;
        reply["result"] = {{{"gType", 30}, {"gIdx", 1}, {"gName", 32001}, {"gImg", "1"}, {"gAmount", 3}}};
    });
    ASSERT_TRUE(game.play("tap " + multi + "; wait state 2; back; expect state 0"));
    offers(999'994, 6);
}

TEST_F(Summon, AnEndedCardIsAskedForAgainAfterASecondAndOnlyFromTheStrip) {
    ASSERT_TRUE(reloadCards([](json& reply) { reply["summon"][2]["lTime"] = -50; }));
    ASSERT_TRUE(
        game.play("frames 5; tap " + kCards + "SumList_*2/Use/Summon_*; frames 90; resume; expect state 1"));
    // Opening and the reload make 2. With the popup open, neither the 90 frames nor the resume
    // asks for the cards.
    EXPECT_EQ(game.timesSent("0700"), 2);
    ASSERT_TRUE(game.play("back; frames 1; wait idle; frames 90"));
    // Back on the strip one request goes out. Its reply is not edited, so the last 90 frames add
    // no other.
    EXPECT_EQ(game.timesSent("0700"), 3);
}

TEST_F(Summon, AShortStripStartsAtTheLeftOfItsViewAndALoneButtonIsCentred) {
    constexpr int kAll = -1;
    const Node& view = game.node("panelMain/View");
    // Copied before the reloads below can move the view, while the reference above follows its
    // current place.
    const float designedX = view.position().x;
    const struct {
        // The order matters: 0 comes again after 2, and the full set after that, so a shift that
        // added up or was not undone would show.
        int serverCards;
        float viewX;
    } cases[]{{0, 500}, {1, 250}, {2, designedX}, {0, 500}, {kAll, designedX}};
    for (const auto& strip : cases) {
        ASSERT_TRUE(reloadCards([&](json& reply) {
            if (strip.serverCards == kAll) return;
            json& cards = reply["summon"];
            cards.erase(cards.begin() + strip.serverCards, cards.end());
        }));
        // The strip holds a card even when the server sends none, so front() has something to
        // return.
        const Node& first = *game.node("panelMain/View/ScrollPanel").children().front();
        EXPECT_EQ(view.position().x, strip.viewX) << strip.serverCards;
        EXPECT_NEAR(first.canvasRect().min.x, view.canvasRect().min.x, 1) << strip.serverCards;
    }

    ASSERT_TRUE(reloadCards([](json& reply) {
        reply["summon"] = json::array({reply["summon"][0]});
        // A multiple of 0 takes away the multi button. The one left must then sit in the middle of
        // its card.
        reply["summon"][0]["multiple"] = 0;
    }));
    EXPECT_THAT(namesBelow(kCards + "SumList_1/Use"), ElementsAre("Summon_1_0"));
    const auto x = [&](const std::string& path) { return game.node(kCards + path).canvasRect().centre().x; };
    EXPECT_NEAR(x("SumList_1"), x("SumList_1/Use/Summon_1_0"), 1);
}

TEST_F(Summon, EachPicturedHeroIsAnnouncedAndThenTheRewardsAreDealt) {
    game.editNext("0710", [](json& reply) {
        const auto hero = [](int id, const char* img) {
            return json{{"gType", 10}, {"gIdx", id}, {"gName", 10000 + id}, {"gImg", img}, {"gAmount", 1}};
        };
        // The middle hero has the picture -1, so it is not announced, but it still takes its place
        // among the rewards.
        reply["result"] = {hero(4001, "4001000"), hero(2101, "-1"), hero(3201, "3201000")};
        reply["data"][0]["getEpic"] = 5;
    });
    ASSERT_TRUE(game.play(kSummonOne + "frames 60"));
    EXPECT_THAT(namesBelow("heroView"), ElementsAre("Hero_4001", "Hero_3201"));
    EXPECT_EQ(game.node("popResult/Bonus").text(), game.game().texts.format(ENUM_UI::SUMMONRESULT2, 5));
    // This leaves the announcements. After 60 frames the third reward, get_2, is fully opaque, so
    // the dealing has reached the last one.
    ASSERT_TRUE(game.play("back; frames 60; expect state 2"));
    EXPECT_EQ(game.node("popResult/View/ScrollPanel/get_2").look.opacity, 1);
    ASSERT_TRUE(game.play("back; expect state 0"));
}

TEST_F(Summon, ARefusedSummonReturnsToTheCardsAndAnUnreadableOneStoresNothing) {
    game.refuseNext("0710", ENUM_POPUP1::NOSUMMON3);
    ASSERT_TRUE(game.play(kSummonOne));
    EXPECT_TRUE(game.says(ENUM_POPUP1::NOSUMMON3));

    const int gold = game.stores().mData.gold;
    game.editNext("0710", [](json& reply) {
        // Gold is readable and only the first reward is damaged, so an unchanged wallet shows that
        // no part of such a reply is stored.
        reply["data"][0]["gold"] = 1;
        reply["result"][0].erase("gImg");
    });
    ASSERT_TRUE(game.play(kOk + kSummonOne));
    EXPECT_EQ(game.state(), POPUP_ERROR);
    EXPECT_EQ(game.stores().mData.gold, gold);
    // After an unreadable reply the button leads to the title, whereas the refusal above led back
    // to the cards.
    ASSERT_TRUE(game.play(kOk + "wait scene 010_title"));
}

TEST_F(Summon, TheCatalogueKeepsEveryHeroByGradeAndAPictureDoesNotOutstayItsHero) {
    game.editNext("0720", [](json& reply) {
        // Copied out before the array is emptied, as it serves as the pattern for all four heroes.
        json hero = reply["hero"][1];
        reply["hero"] = json::array();
        for (int id = 1; const int grade : {3, -2, 5, 3}) {
            hero.update({{"idx", id++}, {"grade", grade}, {"bHave", 1}});
            reply["hero"].push_back(hero);
        }
        reply["hero"][3].update({{"img1", "-1"}, {"img2", "-1"}});
    });
    ASSERT_TRUE(game.play(kOpenCatalogue));
    // Grades run downwards as 5, 3, 3, -2. Heroes 1 and 4 tie and stay in the order of the reply,
    // and a negative grade does not drop hero 2.
    EXPECT_THAT(namesBelow("panelHero/View/ScrollPanel"),
                ElementsAre("Hero_3", "Hero_1", "Hero_4", "Hero_2"));

    // Hero 1 is opened first, so the popup has a picture that could linger. Hero 4 has -1 for both
    // and must show neither a picture nor the change button.
    ASSERT_TRUE(
        game.play("tap " + kHeroes + "Hero_1; tap popHeroDetail/BtnChange; back; tap " + kHeroes + "Hero_4"));
    for (const char* part : {"Get/Img/Cha1", "Get/Img/Cha2", "BtnChange"})
        EXPECT_FALSE(game.node("popHeroDetail")[part].shown()) << part;
}

TEST_F(Summon, ARefusedCatalogueReturnsToTheScreenThatIsShowing) {
    game.refuseNext("0720", ENUM_POPUP1::NOSUMMON1);
    // Refused from the strip, the request leads back to state 0, and the next try goes through.
    ASSERT_TRUE(game.play(kOpenCatalogue + kOk + "expect state 0;" + kOpenCatalogue));

    game.refuseNext("0720", ENUM_POPUP1::NOSUMMON1);
    const std::string hero = kHeroes + "Hero_2101";
    // This refusal meets a request sent from inside the catalogue, so closing the message must
    // return to HERO and not to the cards.
    ASSERT_TRUE(
        game.play("reveal " + hero + "; tap " + hero + "; tap popHeroGet/Use/Use_3; wait state 12;" + kOk));
    EXPECT_EQ(game.state(), HERO);
    EXPECT_FALSE(game.node(hero + "/Get").shown());
    // The view of the new hero is tapped away first, and only then is the grid's entry tapped.
    ASSERT_TRUE(game.play("tap heroView/Hero_2101; tap " + hero + "; expect state 7"));
}

}  // namespace
}  // namespace sixfold::summon
