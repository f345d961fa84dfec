/*
 * Checks the battle's overlay: the board of unit entries, pointers, damage numbers, buttons, skill
 * banners and the tutorial's pages. Tests change the handed-over units before the scene opens or
 * the battlefield while it runs, let frames pass and read the nodes. Entries and pointers are
 * named after a unit's idx, not its slot.
 */
#include "scenes/battle/hud/hud.h"
#include "tests/scenes/battle/stage_battle_fixture.h"

namespace sixfold::battle {
namespace {

// Entries start at -600 in the row and stand 240 apart. With six, the last is at 600 and ends up
// at -728 + 600 = -128. One entry more or less shifts the row by 240 the other way, so the last
// stays at -128: with seven, -968 + 840.
constexpr float kRowAtSixEntries = -728, kSlotPitch = 240;

class BattleHud : public StageBattleTest {
protected:
    Node& entry(int slot) { return game.node("panelMain/MyUnit/Unit_" + std::to_string(unit(slot).idx)); }
    float rowX() { return game.node("panelMain/MyUnit").position().x; }
};

TEST_F(BattleHud, AUnitWithoutAHeroShowsItsClassAndNothingOfAHero) {
    // An index of -1 means no hero, so the picture comes from the unit's class image. The entry of
    // unit 1 serves as the contrast.
    game.stores().handOver.sUnit[2].mainHeroIdx = -1;
    open();
    Node& bare = entry(2);
    EXPECT_FALSE(bare["Skill"].shown());
    EXPECT_FALSE(bare["STime"].shown());
    EXPECT_FALSE(bare["Pot/Injury"].shown());
    ASSERT_NE(bare["Pot/img1"].look.picture, nullptr);
    EXPECT_EQ(bare["Pot/img1"].look.picture->path, "02_image/030_unit/" + unit(2).cImage);
    EXPECT_TRUE(entry(1)["Skill"].shown());
    ASSERT_TRUE(game.play("expect complete"));
}

TEST_F(BattleHud, ARetiredUnitGivesUpItsPlaceOnTheBoardForGood) {
    open();
    EXPECT_EQ(rowX(), kRowAtSixEntries);
    scene().setStart();
    ASSERT_TRUE(game.play("wait state 3; frames 2"));
    unit(1).bState = UNIT_STATE::RETIRE;
    ASSERT_TRUE(game.play("frames 2"));
    EXPECT_TRUE(entry(1)["Pot/Die"].shown());
    EXPECT_EQ(rowX(), kRowAtSixEntries) << "the entry stays until the next rebuild";

    // Only this rebuild closes the gap. Unit 2 moves into the second place at -360, unit 5 into
    // the fifth at 360, and the row goes to -728 + 240 = -488.
    scene().hud().setUIMainUnitHero();
    ASSERT_TRUE(game.play("frames 10"));
    EXPECT_FALSE(entry(1).shown());
    EXPECT_EQ(rowX(), kRowAtSixEntries + kSlotPitch);
    EXPECT_EQ(entry(0).position().x, -600);
    EXPECT_EQ(entry(2).position().x, -600 + kSlotPitch);
    EXPECT_EQ(entry(5).position().x, -600 + 4 * kSlotPitch);
}

TEST_F(BattleHud, ASeventhUnitLengthensTheRowAndItStillEndsAtTheRight) {
    auto& units = game.stores().handOver.sUnit;
    // A copy with its own idx, as nodes are named by it. It goes in at position 6, right behind
    // our six units and before the enemies.
    unitStr seventh = units[0];
    seventh.idx = 77;
    units.insert(units.begin() + 6, seventh);
    open();
    const auto& entries = game.node("panelMain/MyUnit").children();
    ASSERT_EQ(entries.size(), 7U);
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(entries[k]->position().x, -600 + static_cast<float>(k) * kSlotPitch) << k;
    EXPECT_EQ(entries.back()->name(), "Unit_77");
    EXPECT_EQ(rowX(), kRowAtSixEntries - kSlotPitch);
}

TEST_F(BattleHud, AUnitThatSatOutHasNoPointer) {
    game.stores().handOver.sUnit[1].hp = 0;
    open();
    ASSERT_TRUE(game.play("wait shown panelMain/PointView 60"));
    const Node& pointers = game.node("panelMain/PointView");
    EXPECT_EQ(pointers.find("Point_" + std::to_string(unit(1).idx)), nullptr);
    EXPECT_NE(pointers.find("Point_" + std::to_string(unit(0).idx)), nullptr);
    // The scene must also keep running with one pointer fewer than there are units.
    ASSERT_TRUE(game.play("frames 5"));
}

TEST_F(BattleHud, ADamageNumberStaysWholeForTwoSecondsAndThenGoes) {
    open();
    ASSERT_EQ(game.engine().clock.timeScale, 2);
    scene().hud().showDmg(scene().field.gSoldier[0], 123, false);
    const Node& numbers = game.node("fieldObj/Stage/DmgView");
    int frames = 0;
    // Counts the steps for which the number exists, at full opacity throughout. The bound of 100
    // ends the loop if the number stays, and the count then fails the check.
    for (; !numbers.children().empty() && frames < 100; ++frames) {
        ASSERT_EQ(numbers.children().front()->look.opacity, 1) << frames;
        game.step();
    }
    EXPECT_EQ(frames, 30);
}

TEST_F(BattleHud, TheEndOfTheFightPutsTheBattleButtonsAwayButNotTheGuide) {
    open();
    scene().setStart();
    ASSERT_TRUE(game.play("wait state 3; frames 2"));
    for (Unit& enemy : scene().field.gUnit) {
        if (enemy.own()) continue;
        // Unit and soldiers are both brought down, so that the enemy has nobody left and the fight
        // ends by itself.
        enemy.bState = UNIT_STATE::RETIRE;
        for (soldier& self : scene().field.soldiersOf(enemy)) self.beginAction(SOLDIER_STATE::DIE);
    }
    ASSERT_TRUE(game.play("wait state 5 300"));
    EXPECT_FALSE(game.node("panelMain/Btns").shown());
    // The guide button sits under another parent, so hiding the battle buttons does not take it
    // along.
    EXPECT_TRUE(game.node("panelMain/Ads/BtnGuide").visible());
}

TEST_F(BattleHud, TurningTheSkillBannersOffTakesAwayTheOneOnScreen) {
    open();
    // The switch is tapped only once a banner is on screen, since it must both remove that one and
    // hold back later ones.
    ASSERT_TRUE(
        game.play("tap panelMain/Btns/BtnStart; wait state 3; wait shown panelMain/SkillView/* 3000"));
    ASSERT_TRUE(game.play("tap panelMain/Btns/BtnSkill; frames 1"));
    EXPECT_TRUE(game.node("panelMain/SkillView").children().empty());
    EXPECT_FALSE(game.game().settings.getInt(myPrefs::uSkillCutIn));
    // Watches up to 600 more frames, or fewer if the fight ends first.
    for (int frame = 0; frame < 600 && game.state() == SCENE_STATE::FIGHT; ++frame) {
        ASSERT_TRUE(game.play("frames 1"));
        ASSERT_TRUE(game.node("panelMain/SkillView").children().empty()) << frame;
    }
}

TEST(TutorialBattle, AWinnerHeldBackDuringTheLessonsEndsTheBattleAfterTheLastPage) {
    TestGame game;
    ASSERT_TRUE(game.play("signup tester1"));
    game.stores().bTutorial = true;
    ASSERT_TRUE(game.play("open 030_battle; wait shown panelTutorial"));
    Battlefield& field = static_cast<battle&>(game.scene()).field;

    // The enemy fell while the guide was still talking, at the last lesson but one.
    field.fighting = true;
    for (Unit& unit : field.gUnit) {
        if (unit.own()) continue;
        unit.bState = UNIT_STATE::RETIRE;
        for (soldier& self : field.soldiersOf(unit)) self.beginAction(SOLDIER_STATE::DIE);
    }
    // Jumps to the lesson before the last. The first tap leads to the last page, where the victory
    // must still be held back for 30 frames; the second closes it, and only then is the winner set
    // and the end panel shown.
    field.tutoNum = tutorial_step::kAutoBattle;
    ASSERT_TRUE(game.play("tap panelTutorial/Talk; frames 30"));
    EXPECT_EQ(field.win, SIDE::NONE);
    ASSERT_TRUE(game.play("tap panelTutorial/Talk; wait shown panelEnd 30"));
    EXPECT_EQ(field.win, SIDE::MY);
    ASSERT_TRUE(game.play("wait scene 020_talk"));
}

}  // namespace
}  // namespace sixfold::battle
