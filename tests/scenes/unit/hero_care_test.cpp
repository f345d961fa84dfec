/*
 * Tests the hero side of the unit detail: stats, timers, talk, skins, upgrades, gifts, equipment
 * and the hero list. The fixture opens unit 2 before each test, so a test that needs other data
 * queues an edit of the 0510 reply and loads the detail again. Requests are then counted or read
 * back to tell what an action really sent, and child names are compared in order where the order
 * of a list matters. Panels are recognised by their state, by name or by number.
 */
#include <nlohmann/json.hpp>

#include "engine/ui/scroll_view.h"
#include "scenes/unit/scene_state.h"
#include "server/player.h"
#include "tests/scenes/test_game.h"

namespace sixfold::unit {
namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

const std::string kHero = "panelDetail/PanelHero/";

/// Unit 2 is led by the ranger.
class HeroCareTest : public testing::Test {
protected:
    // Uses EXPECT because fatal assertions cannot be used in a constructor.
    HeroCareTest() { EXPECT_TRUE(game.play("tap panelMain/PanelRight/View/Unit_2; wait idle")); }

    // The edit has to be queued before "resume", whose 0510 reply it changes.
    void reloadWith(std::function<void(Json&)> edit) {
        game.editNext("0510", std::move(edit));
        ASSERT_TRUE(game.play("resume; wait idle"));
    }
    // Hands the result back so that a failure is reported at the caller's line.
    testing::AssertionResult tap(const std::string& control) {
        return game.play("tap " + kHero + control + "; wait idle");
    }
    Node& part(const std::string& path) { return game.node(kHero + path); }
    Names childrenOf(std::string_view path) {
        Names names;
        for (const auto& child : game.node(path).children()) names.push_back(child->name());
        return names;
    }

    TestGame game{"050_unit"};
};

TEST_F(HeroCareTest, StatsShowTheirAffectionPartAndTheirChange) {
    // The total of 120 includes the 20 from affection, so it is shown as 100 + 20, green because
    // it rose since the detail was opened. Wisdom fell to 0 and turns red. Affection is kept in
    // hundredths and cut to whole points: 12345 shows as 123.
    reloadWith([](Json& reply) {
        reply["hero"][0].update({{"str", 120}, {"af_str", 20}, {"wis", 0}, {"affection", 12345}});
    });
    EXPECT_EQ(part("Stat/Str").text(), "<color=#00ff00>100 + 20</color>");
    EXPECT_EQ(part("Stat/Wis").text(), "<color=#ff0000>0</color>");
    EXPECT_EQ(part("Stat/Aff").text(), "123 <color=#FAE178>/ 100</color>");
    EXPECT_EQ(part("Btns/BtnAff/Text").text(), game.game().texts.getText(ENUM_UI::MARRY));
}

TEST_F(HeroCareTest, WhatAHeroCannotDoIsCoveredAndIgnoresTaps) {
    reloadWith([](Json& reply) {
        reply["skill"] = Json::array();
        reply["hero"][0].update({{"grade", 6}, {"kind", 0}});
    });
    EXPECT_FALSE(part("Skill").shown());
    for (const std::string button : {"Btns/BtnSkillUp", "Btns/BtnGrade", "Btns/BtnAff"}) {
        EXPECT_TRUE(part(button + "/No").shown()) << button;
        // The tap itself passes, since the driver's command succeeds. What counts is that the
        // state stays DETAIL and no skill request leaves.
        ASSERT_TRUE(tap(button));
        EXPECT_EQ(game.state(), DETAIL) << button;
    }
    EXPECT_EQ(game.timesSent("0535"), 0);
}

TEST_F(HeroCareTest, TimesAlreadyPastReloadOnceAfterThreeSeconds) {
    // Both the hero's and the skill's time lie in the past, yet a single reload has to serve both.
    reloadWith([](Json& reply) {
        reply["hero"][0].update({{"health", 1}, {"hTime", -50}});
        reply["skill"][0].update({{"state", 1}, {"stTime", -50}});
    });
    const int loads = game.timesSent("0510");
    // The 60 frames here and the 40 after the panel closes together pass the three seconds. The
    // 200 frames under the panel must not count, or the reload would already have been sent.
    ASSERT_TRUE(game.play("frames 60; tap " + kHero + "Btns/BtnRein; frames 200; back"));
    EXPECT_EQ(part("Health/hTime").text(), game.game().texts.getText(ENUM_UI::UPDATE));
    EXPECT_EQ(game.timesSent("0510"), loads) << "the clock stands still under a panel";
    ASSERT_TRUE(game.play("frames 40; wait idle"));
    EXPECT_EQ(game.timesSent("0510"), loads + 1);
}

TEST_F(HeroCareTest, ALineTakesThePlaceOfTheSkinRowAndIsNotRepeated) {
    std::string last;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(tap("Cha/BtnTalk"));
        EXPECT_FALSE(part("Skin").shown());
        // The empty start value makes the first round check that a line was said at all.
        EXPECT_NE(part("Cha/Talk/Text").text(), last);
        last = part("Cha/Talk/Text").text();
        // The first line leaves by itself after its time. The later ones are sent away by a second
        // tap.
        ASSERT_TRUE(i == 0 ? game.play("frames 151") : tap("Cha/BtnTalk"));
        EXPECT_FALSE(part("Cha/Talk").shown());
        EXPECT_TRUE(part("Skin").shown());
    }
}

TEST_F(HeroCareTest, OnlyAnOwnedSkinMakesTheRosterReload) {
    const int lists = game.timesSent("0500");
    // This skin is not owned, so stepping to it is a mere preview and leaves the roster as it is.
    ASSERT_TRUE(tap("Skin/BtnNext"));
    ASSERT_TRUE(game.play("back; wait idle"));
    EXPECT_EQ(game.timesSent("0500"), lists);

    // The unit is opened again after the gift so that the detail loads with the new skin, and the
    // same step now lands on one that is owned.
    ASSERT_TRUE(game.play("give skin 130001; tap panelMain/PanelRight/View/Unit_2; wait idle"));
    ASSERT_TRUE(tap("Skin/BtnNext"));
    ASSERT_TRUE(game.play("back; wait idle"));
    EXPECT_EQ(game.timesSent("0500"), lists + 1);
}

TEST_F(HeroCareTest, RunesAreToppedUpAndAnUnknownStepOffersNothing) {
    reloadWith([](Json& reply) { reply["data"][0].update({{"runeY", 20}, {"runeM", 50}}); });
    ASSERT_TRUE(tap("Btns/BtnGrade"));
    // Names are compared in the order of the children, so Use_3 has to stand before Use_2, not
    // just exist.
    EXPECT_EQ(childrenOf("panelUpgrade/Use"), (Names{"Use_0", "Use_1", "Use_3", "Use_2"}));
    EXPECT_EQ(game.node("panelUpgrade/Use/Use_3/Res/Text2").text(), "30");
    EXPECT_FALSE(game.node("panelUpgrade/Use/Use_0/No").shown());
    EXPECT_TRUE(game.node("panelUpgrade/Use/Use_1/No").shown());
    ASSERT_TRUE(game.play("back"));

    // No upgrade step has the number -1. The panel still opens, but its list stays empty and the
    // button loses its dot.
    reloadWith([](Json& reply) { reply["hero"][0]["pGrade"] = -1; });
    EXPECT_FALSE(part("Btns/BtnGrade/Dot").shown());
    ASSERT_TRUE(tap("Btns/BtnGrade"));
    EXPECT_EQ(childrenOf("panelUpgrade/Use"), Names{});
}

TEST_F(HeroCareTest, AReinforcementListsOnlyItsGains) {
    ASSERT_TRUE(tap("Btns/BtnRein"));
    ASSERT_TRUE(game.play("tap panelRein/Main/Rein2; tap panelRein/Main/Rein6; expect state 5"));
    ASSERT_TRUE(game.play("tap panelRein/Main/Rein1; tap panelRein/Detail/BtnOk; expect state 6"));
    // The prepared answer mixes gains, a zero and a loss. Of the four, strength 3 and luck 2 earn
    // a line, and each line keeps its own stat's text: 1 for the first and 4 for the last.
    game.answerNext("0531", R"({"code":{"type":0},"data":[{"str":3,"wis":0,"dex":-1,"luk":2}]})");
    ASSERT_TRUE(game.play("tap panelRein/Detail/View/Use_11; tap panelRein/Detail/BtnOk; wait idle"));
    const Texts& texts = game.game().texts;
    EXPECT_EQ(game.node("panelPop1/Body/Text").text(), texts.getText(ENUM_POPUP1::REINSUCCESS) + '\n' +
                                                           texts.format(ENUM_UI::REINSUCCESS1, 3) + '\n' +
                                                           texts.format(ENUM_UI::REINSUCCESS4, 2));
}

TEST_F(HeroCareTest, ARefusedGiftReturnsToTheShelfWithTheGiftChosen) {
    // Takes the gift's row out of the client's table, so choosing it finds no gains to show.
    std::erase_if(game.stores().base.hAffUpData, [](const auto& row) { return row.itemIdx == 32; });
    ASSERT_TRUE(game.play("give item 32 3; resume; wait idle"));
    ASSERT_TRUE(tap("Btns/BtnAff"));
    // Item 31 is chosen first so that its text would remain if choosing item 32 did not clear it.
    ASSERT_TRUE(game.play("tap panelGift/View/ScrollPanel/Item_31; tap panelGift/View/ScrollPanel/Item_32"));
    EXPECT_EQ(game.node("panelGift/Sel/Ready/Ex1").text(), "") << "it has no row of gains";

    game.refuseNext("0533", ENUM_POPUP1::GIFTFAIL1);
    ASSERT_TRUE(game.play("tap panelGift/BtnOk; tap popGiftCnt/BtnPlus; tap popGiftCnt/BtnOk; wait idle"));
    EXPECT_EQ(game.sentField("0533", "iCnt"), "2");
    EXPECT_TRUE(game.says(ENUM_POPUP1::GIFTFAIL1));
    // OK opens the count panel without a new choice, which shows that the gift is still selected.
    // The count starts again at 1 instead of the 2 that was refused.
    ASSERT_TRUE(game.play("back; expect state 11; tap panelGift/BtnOk; expect text popGiftCnt/MainCnt 1"));
}

TEST_F(HeroCareTest, PiecesAreListedWearableFirstThenByGradeAndType) {
    game.editNext("0538", [](Json& reply) {
        // Copied before the list is cleared. Each piece starts from this row, so the fields not
        // set below hold values the client can read.
        const Json sample = reply["equip"][0];
        reply["equip"].clear();
        for (const auto& [idx, wearable, grade, type] :
             {std::array{1, 0, 5, 2}, {2, 1, 3, 1}, {3, 1, 3, 2}, {4, 1, 4, 0}}) {
            Json& piece = reply["equip"].emplace_back(sample);
            piece.update({{"idx", idx}, {"bEquip", wearable}, {"grade", grade}, {"type", type}});
            // The label names the largest stat, and the earlier one on a tie: piece 4 has 3 in
            // both wis and luk and shows wis. Piece 1 has nothing above zero, so it shows " +0"
            // without a name.
            piece.update({{"str", 0}, {"wis", idx - 1}, {"dex", -3}, {"luk", idx - 1}});
        }
    });
    ASSERT_TRUE(tap("Equip/Equip1"));
    const std::string list = "panelEquip/View/ScrollPanel";
    EXPECT_EQ(childrenOf(list), (Names{"Equip_4", "Equip_3", "Equip_2", "Equip_1"}));
    EXPECT_EQ(game.node(list + "/Equip_4/Stat").text(), game.game().texts.getText(ENUM_UI::WIS) + " +3");
    EXPECT_EQ(game.node(list + "/Equip_1/Stat").text(), " +0");
}

TEST_F(HeroCareTest, AnEmptySlotWithNoCandidateOnlySaysSo) {
    game.withPlayer([](server::Player& player) { player.units.at(2).level = 5; });
    // Leaves the list of candidates empty, so tapping the slot ends in a message instead of the
    // hero list.
    game.editNext("0520", [](Json& reply) { reply["hero"] = Json::array(); });
    ASSERT_TRUE(game.play("resume; wait idle; tap panelDetail/PanelRight/Hero/Sub1; wait idle"));
    EXPECT_TRUE(game.says(ENUM_POPUP1::UNITERROR13));
    ASSERT_TRUE(game.play("back; expect state 1"));
    ASSERT_TRUE(tap("Btns/BtnSkillUp"));
    // The failed tap on Sub1 must not move the selection, or the skill request would no longer be
    // about the ranger.
    EXPECT_EQ(game.sentField("0535", "sIdx"), "1300") << "the ranger is still the chosen hero";
}

TEST_F(HeroCareTest, TheChangeButtonFindsTheListWhereAPlacementLeftIt) {
    // Set before the reload, so that the detail knows the new level when Sub1 is tapped.
    game.withPlayer([](server::Player& player) { player.units.at(2).level = 5; });
    ASSERT_TRUE(
        game.play("give hero 4001; give hero 2101; give hero 3301; resume; wait idle;"
                  "tap panelDetail/PanelRight/Hero/Sub1; wait state 2"));
    ScrollView& list = game.node("panelHeroList/View").scroll();
    // The three added heroes are there to make the list longer than its view. Without that, the
    // positions below would mean nothing.
    ASSERT_TRUE(list.scrollable());
    // Position 0 is the far end, where the last hero stands, and 1 is the beginning.
    list.setPosition(0);
    const Node& last = *game.node("panelHeroList/View/ScrollPanel").children().back();
    ASSERT_TRUE(game.play("tap panelHeroList/View/ScrollPanel/" + last.name() +
                          "; tap panelHeroList/Btns/BtnChange; wait idle; expect state 1"));

    // Opening the list by this button right after a placement keeps the position, so the list
    // stands at the hero just placed.
    ASSERT_TRUE(tap("Btns/BtnChange"));
    EXPECT_EQ(game.state(), HEROLIST);
    EXPECT_EQ(list.position(), 0);
    // Tapping the main slot and then Sub1 chooses the hero anew, which drops the remembered place.
    ASSERT_TRUE(
        game.play("tap panelHeroList/BtnExit; tap panelDetail/PanelRight/Hero/Main; "
                  "tap panelDetail/PanelRight/Hero/Sub1; expect state 1"));
    ASSERT_TRUE(tap("Btns/BtnChange"));
    EXPECT_EQ(list.position(), 1) << "a slot button chose the hero again";
}

}  // namespace
}  // namespace sixfold::unit
