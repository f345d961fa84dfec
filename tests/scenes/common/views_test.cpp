/*
 * Opens a bare scene around one shared view and checks what it shows and reports. A fixture test
 * hands its layout to open(), builds the view's class on a named node, feeds it wallet contents,
 * rewards or time, and reads the nodes back by path; game.play carries out taps, holds and the
 * back key. The plain tests at the end need no scene and check line drawing, sorting and the
 * countdown directly.
 */
#include <gmock/gmock.h>

#include <optional>

#include "core/scene/widgets.h"
#include "scenes/common/count_picker.h"
#include "scenes/common/countdown.h"
#include "scenes/common/hero_reveal.h"
#include "scenes/common/item_cell.h"
#include "scenes/common/payment.h"
#include "scenes/common/sorts.h"
#include "scenes/common/speech_bubble.h"
#include "scenes/common/tutorial_panel.h"
#include "scenes/common/wallet.h"
#include "tests/scenes/common/views_fixture.h"

namespace sixfold {
namespace {

using testing::ElementsAre;

/// As "Use_1 3+2 covered; Use_0 5".
std::string cardsOf(const Node& row) {
    std::string cards;
    // Follows the order of the children, so a comparison also fixes the order of the cards. A row
    // without cards gives an empty string.
    for (const auto& card : row.children()) {
        if (!cards.empty()) cards += "; ";
        cards += card->name() + ' ' + (*card)["Res/Text1"].text();
        if ((*card)["Res/Text2"].shown()) cards += '+' + (*card)["Res/Text2"].text();
        if (isCovered(*card)) cards += " covered";
    }
    return cards;
}

TEST_F(SharedViews, APriceIsOfferedInEveryWayTheWalletAllows) {
    sceneScp& scene = open(R"(<payment-options name="Use"/>)");
    PaymentOptions options(scene, scene["Use"], kBuyCaptions, {});
    constexpr int kMost = std::numeric_limits<int>::max();
    // The price is 5 throughout. With 3 runeY and 10 runeM, Use_1 takes the 3 and fills up with 2
    // runeM, while Use_0 takes all 5 from runeM. With both at the top of int, simply adding them
    // would overflow. The type 7 gives neither cards nor a shortage.
    const struct {
        int priceType, gold, runeY, runeM;
        const char* cards;
        int shortage;
    } cases[] = {{PRICE_TYPE::GOLD, 5, 9, 9, "Use_0 5", 0},
                 {PRICE_TYPE::GOLD, 4, 9, 9, "", ENUM_POPUP1::BUYERROR2},
                 {PRICE_TYPE::RUNE, 0, 3, 10, "Use_1 3+2; Use_0 5", 0},
                 {PRICE_TYPE::RUNE, 0, 0, 5, "Use_0 5", 0},
                 {PRICE_TYPE::RUNE, 9, 2, 2, "", ENUM_POPUP1::BUYERROR1},
                 {PRICE_TYPE::RUNE, 0, kMost, kMost, "Use_1 5; Use_0 5", 0},
                 {7, 9, 9, 9, "", 0}};
    for (const auto& [priceType, gold, runeY, runeM, cards, shortage] : cases) {
        scene.stores.mData = {.runeY = runeY, .runeM = runeM, .gold = gold};
        // The cases share one PaymentOptions, so an offer also has to clear the cards of the one
        // before.
        EXPECT_EQ(options.offerPrice(priceType, 5), shortage);
        EXPECT_EQ(cardsOf(scene["Use"]), cards);
    }
}

TEST_F(SharedViews, AHeroPriceThatCannotBePaidIsCoveredButCanBeChosen) {
    sceneScp& scene = open(R"(<payment-options name="Use"/>)");
    int chosen = -1;
    PaymentOptions options(scene, scene["Use"], kSummonCaptions, [&](int number) { chosen = number; });
    scene.stores.mData = {.runeY = 40};
    // The first goods cost 0 and get no card; of the second, 10 are there and 10 are asked. The 40
    // runeY leave 10 of the 50 runes to runeM, of which there are none, so that card is covered.
    options.offerSoulsOrRunes({ENUM_UI::SOUL, "600", 3, 0}, {32800, "800", 10, 10}, 50);
    EXPECT_EQ(cardsOf(scene["Use"]), "Use_1 <color=#00FFFF>10</color> / 10; Use_3 40+10 covered");
    // The cover is only a mark: the tap still reaches the callback, with the number from the
    // card's name.
    ASSERT_TRUE(game.play("tap Use/Use_3"));
    EXPECT_EQ(chosen, 3);
}

/// The x of each card inside `row`, then the row's own.
std::vector<float> sidewaysPlacesOf(const Node& row) {
    std::vector<float> places;
    for (const Vec2 place : placesOf(row)) places.push_back(place.x);
    return places;
}

TEST_F(SharedViews, PaymentCardsTouchOnTheirPlacesAndTheRowMovesToCentreThem) {
    sceneScp& scene = open(R"(<payment-options name="Use"/>)");
    PaymentOptions options(scene, scene["Use"], kUpgradeCaptions, {});
    // Cards fill fixed places 250 apart from the left, and the row moves by half of what stays
    // empty. Two cards at -250 and 0 in a row at 125 appear at -125 and 125. A hero's price has
    // four places, starting at -375, so one card needs the row at 375 and four need it at 0.
    const struct {
        int runeY, runeM;
        /// Of a hero's price, in souls and in epic souls; a goods price otherwise.
        std::optional<std::pair<int, int>> souls;
        std::vector<float> places;
    } cases[] = {// A price of 100 runes, paid one way or two.
                 {0, 150, {}, {-250, 250}},
                 {30, 200, {}, {-250, 0, 125}},
                 // A hero's price of 500 runes and some souls, paid one to four ways.
                 {0, 1000, std::pair{0, 0}, {-375, 375}},
                 {200, 1000, std::pair{0, 0}, {-375, -125, 250}},
                 // With no way to pay, the row stays where it was.
                 {0, 0, std::pair{0, 0}, {250}},
                 {200, 1000, std::pair{10, 0}, {-375, -125, 125, 125}},
                 {200, 1000, std::pair{10, 20}, {-375, -125, 125, 375, 0}}};
    // The order of the cases matters: the one with no way to pay expects the 250 that the case
    // before it left behind.
    for (const auto& [runeY, runeM, souls, places] : cases) {
        scene.stores.mData = {.runeY = runeY, .runeM = runeM};
        if (souls) {
            options.offerSoulsOrRunes({ENUM_UI::SOUL, "600", 0, souls->first},
                                      {32800, "800", 0, souls->second}, 500);
        } else {
            options.offerPrice(PRICE_TYPE::RUNE, 100);
        }
        EXPECT_EQ(sidewaysPlacesOf(scene["Use"]), places) << runeY << " and " << runeM;
    }
}

TEST_F(SharedViews, WhatIsBoughtStandsOnFivePlacesAndTheRowMovesToCentreIt) {
    sceneScp& scene = open(R"(<buy-pop-up name="panelPopBuy" on-exit="clickPop2No"/>)");
    BuyPopUp popUp(scene, scene["panelPopBuy"], {});
    const Reward gold{.gType = 0, .gName = ENUM_UI::GOLD, .gImg = "0", .gAmount = 5};
    // Empty slots take no place: gold in the last slot alone still stands at -240. Places are 120
    // apart and the row stands at 300 less 60 for each reward, so two at -240 and -120 in a row at
    // 180 appear at -60 and 60.
    const struct {
        RewardSlots slots;
        std::vector<float> places;
    } cases[]{{{}, {300}},
              {{{{}, {}, {}, {}, gold}}, {-240, 240}},
              {{{gold, {}, gold}}, {-240, -120, 180}},
              {{{gold, gold, {}, gold}}, {-240, -120, 0, 120}},
              {{{gold, gold, gold, {}, gold}}, {-240, -120, 0, 120, 60}},
              {{{gold, gold, gold, gold, gold}}, {-240, -120, 0, 120, 240, 0}}};
    for (const auto& [slots, places] : cases) {
        popUp.showGoods("", 7, slots, PRICE_TYPE::GOLD, 1);
        EXPECT_EQ(sidewaysPlacesOf(scene["panelPopBuy/bg/Get"]), places);
    }
    // Comes after the case with five rewards, so it also shows that their cards are cleared.
    popUp.showWealth({"Get_Stamina", ENUM_UI::STAMINA, WEALTH_ICON::STAMINA, 60}, PRICE_TYPE::GOLD, 1);
    EXPECT_EQ(sidewaysPlacesOf(scene["panelPopBuy/bg/Get"]), (std::vector<float>{-240, 240}));
}

TEST_F(SharedViews, ARewardsCardStaysOnScreenWhileHeldEvenThroughARebuild) {
    sceneScp& scene =
        open(R"(<screen name="Panel"><attachments name="Attach" anchor="top left" clip="true"/></screen>)");
    const RewardSlots slots{{{},
                             {.gType = REWARD_TYPE::HERO, .gName = 11300, .gEx = 4, .gImg = "1300000"},
                             {},
                             {.gType = 0, .gName = ENUM_UI::GOLD, .gEx = ENUM_UI::GOLD_EX}}};
    // A card's name joins the number given here with its slot. Empty slots get no card but keep
    // their number, so the two cards are Attach_7_1 and Attach_7_3.
    showAttachments(scene, scene["Panel/Attach"], 7, slots);
    relayRewardCards(scene["Panel/Attach"], scene["Panel"]);
    EXPECT_EQ(scene["Panel/Attach"].children().size(), 2U);
    EXPECT_TRUE(scene["Panel/Attach/Attach_7_3/TextGet"].shown()) << "it has no picture";

    ASSERT_TRUE(game.play("press Panel/Attach/Attach_7_1"));
    EXPECT_EQ(scene["Panel/Detail/TextEx"].text(), texts.format(ENUM_UI::STARHERO, 4));
    // The attachments sit in the top left corner, where a card opened at the held picture could
    // run off the screen. It has to stay within the left edge and clear of the row.
    const Rect card = scene["Panel/Detail"].canvasRect();
    EXPECT_GE(card.min.x, scene.root().canvasRect().min.x);
    EXPECT_LE(card.max.y, scene["Panel/Attach"].canvasRect().min.y);

    // Gives the row new cards while one of the old ones is still held; the release must close the
    // detail all the same.
    showAttachments(scene, scene["Panel/Attach"], 8, slots);
    ASSERT_TRUE(game.play("release"));
    EXPECT_EQ(scene.root().find("Panel/Detail"), nullptr);
}

TEST_F(SharedViews, RevealsCloseOneByATapAndAllByTheBackKey) {
    sceneScp& scene = open(R"(<hero-reveals name="heroView"/>)");
    int backKeys = 0;
    scene.onBackKey(0, [&] { ++backKeys; });
    heroRevealPopUp reveals(scene, scene["heroView"]);
    const auto hero = [](int id, const char* image) {
        return Reward{.gType = REWARD_TYPE::HERO, .gIdx = id, .gName = 10000 + id, .gImg = image};
    };
    const std::array rewards{hero(1300, "1300000"), hero(1001, "-1"),
                             Reward{.gType = REWARD_TYPE::SKIN, .gImg = "1300010"}, hero(4001, "4001000")};

    reveals.showHeroesOf(rewards);
    // Two taps are enough to empty the pop-up, so by default neither the hero without a picture
    // nor the skin gets a reveal.
    ASSERT_TRUE(game.play("tap heroView/Hero_4001; tap heroView/Hero_1300"));
    EXPECT_FALSE(reveals.bPopHero() || scene["heroView"].shown());

    // Announce lets the hero without a picture appear too, with the picture's node hidden.
    reveals.showHeroesOf(rewards, heroRevealPopUp::Unpictured::Announce);
    EXPECT_FALSE(scene["heroView/Hero_1001/Cha"].shown());
    EXPECT_EQ(scene["heroView/Hero_1300/Talk/Text"].text(), texts.format(113000007, scene.stores.gName));
    // One back key closes all three reveals and is used up by that; only the next one reaches the
    // scene's own handler.
    ASSERT_TRUE(game.play("back"));
    EXPECT_FALSE(reveals.bPopHero());
    EXPECT_EQ(backKeys, 0);
    ASSERT_TRUE(game.play("back"));
    EXPECT_EQ(backKeys, 1);
}

TEST_F(SharedViews, TheCountWrapsAroundAtBothEnds) {
    sceneScp& scene =
        open(R"(<count-picker name="popCnt"><stock-box name="Item" at="0,150"/></count-picker>)");
    std::vector<std::string> left;
    // The callback uses `picker` itself, so it must not run before the constructor is done. The
    // four entries expected below come from open and the three taps.
    CountPicker picker(scene, scene["popCnt"], [&] {
        picker.showStock(scene["popCnt/Item"]);
        left.push_back(scene["popCnt/Item/Cnt2"].text());
    });
    picker.open(3);
    ASSERT_TRUE(game.play("tap popCnt/BtnMinus; tap popCnt/BtnPlus; tap popCnt/BtnPlus"));
    // Of 3, opening at a count of 1 leaves 2. Minus wraps from 1 to 3 and leaves 0, plus wraps
    // back to 1 and leaves 2, and the last plus makes the count 2 and leaves 1.
    EXPECT_THAT(left, ElementsAre("2", "0", "2", "1"));
    EXPECT_EQ(picker.count(), 2);
}

TEST_F(SharedViews, TheSkipButtonIsNotATapOnTheTutorial) {
    sceneScp& scene = open(R"(<tutorial-panel name="panelTutorial" on-skip="clickPop2No"/>)");
    int taps = 0;
    TutorialPanel panel(scene, scene["panelTutorial"], [&] { ++taps; });
    panel.showTutorial(1, 2);
    EXPECT_EQ(scene["panelTutorial/Talk/Text"].text(), texts.format(93012, scene.stores.gName));
    // The button lies inside the panel, so its tap could count for both; only the first of the two
    // taps may.
    ASSERT_TRUE(game.play("tap panelTutorial; tap panelTutorial/BtnSkip"));
    EXPECT_EQ(taps, 1);
}

TEST_F(SharedViews, ALineClosesWhenItsTimeIsUpAndIdleTimeRunsOnlyThen) {
    sceneScp& scene = open(R"(<speech-bubble name="Talk"/>)");
    SpeechBubble bubble(scene, scene["Talk"]);
    bubble.setTalk(2, ENUM_UI::SHOPTALK3, 5);
    bubble.updateTalk(4);
    EXPECT_TRUE(bubble.shown());
    // Brings the time to exactly 5, which closes the line. This step does not count as idle, so
    // the timer reads 3 afterwards and not 4. The number of the last line is kept.
    bubble.updateTalk(1);
    bubble.updateTalk(3);
    EXPECT_FALSE(bubble.shown() || bubble.pending());
    EXPECT_EQ(bubble.idleTimer(), 3);
    EXPECT_EQ(bubble.nowTalk(), 2);
}

TEST_F(SharedViews, StatLinesLeaveZeroesOutAndShowOneMinusSign) {
    // A negative number brings its own minus sign; only a gain has a plus put before it.
    EXPECT_EQ(equipStatLines(texts, {.str = 5, .dex = -3}),
              texts.getText(ENUM_UI::STR) + " <color=#00FF00>+5</color>\n" + texts.getText(ENUM_UI::DEX) +
                  " <color=#FF0000>-3</color>");
}

TEST(HeroLines, FollowTheMoodAndNeverRepeat) {
    const auto drawn = [](const HeroMood& mood, int lastLine) {
        // The fixed seed makes the draws repeatable, and 200 of them are ample to meet each of the
        // few possible lines.
        Random random(1);
        std::set<int> lines;
        for (int draw = 0; draw < 200; ++draw) lines.insert(drawHeroLine(random, mood, lastLine));
        return lines;
    };
    EXPECT_THAT(drawn({.affection = 7499}, -1), ElementsAre(0, 1, 2));
    EXPECT_THAT(drawn({.affection = 7500, .hurt = true}, 1), ElementsAre(2, 3, 6));
    EXPECT_THAT(drawn({.affection = 10000, .married = true}, -1), ElementsAre(1, 2, 3, 4, 5));
}

TEST(Sorts, DescendingKeepsTiesAndAscendingReversesThem) {
    using Row = std::pair<int, char>;
    const std::vector<Row> rows{{1, 'a'}, {-5, 'b'}, {1, 'c'}, {200'000'000, 'd'}};
    auto sorted = rows;
    // The two rows with key 1 keep their order here, a before c. Ascending is the exact reverse of
    // this list, so c comes before a.
    sortDesc(sorted, &Row::first);
    EXPECT_THAT(sorted, ElementsAre(rows[3], rows[0], rows[2], rows[1]));
    sorted = rows;
    sortAsc(sorted, &Row::first);
    EXPECT_THAT(sorted, ElementsAre(rows[1], rows[2], rows[0], rows[3]));
}

TEST(Countdown, OneReceivedLongOverdueStillWaitsBeforeAskingAgain) {
    // Starts 100 seconds overdue, yet it is not due after 2.9 seconds and is after 3.1: lateness
    // does not shorten the wait.
    Countdown countdown(-100);
    countdown.tick(2.9F);
    EXPECT_FALSE(countdown.running() || countdown.due());
    countdown.tick(0.2F);
    EXPECT_TRUE(countdown.due());
}

}  // namespace
}  // namespace sixfold
