/*
 * Checks the army endpoints: the line-up, sub-heroes, drills, promotion, reinforcement, healing,
 * skills, gifts, skins and equipment. A test usually sets up the saved player through edit or the
 * helpers built on it, posts a form, and then reads the result back from the player or from the
 * unit detail reply. Refusals come first in many tests, so that the accepted request after them
 * also shows that nothing was spent or changed. Stock, levels and wallet are set to exact amounts,
 * because the checks often sit right at a limit.
 */
#include "server/army.h"

#include "server/wallet.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

using nlohmann::json;

constexpr int kLiora = 1300;
constexpr int kBram = 1001;
constexpr int kOdo = 1401;  // the only hero outside a new player's line-up

class ArmyTest : public ServerTest {
protected:
    // Finds a unit by its leader, the hero in slot 0. A hero who only serves in another slot is
    // not matched there.
    int unitOf(int hero) {
        for (const auto& [id, unit] : player().units)
            if (unit.heroes[0] == hero) return id;
        return kNone;
    }
    json detail(int hero) { return call("0510_unit_detail.php", {{"uIdx", unitOf(hero)}}); }
    json heroOf(int hero) { return detail(hero)["hero"][0]; }
    // Asks the server, so it shows what the client would see, including injuries, sub-heroes and
    // equipment.
    int power(int hero) { return detail(hero)["unit"][0]["power"]; }
    int held(int item) { return itemCount(player(), item); }
    // Sets the count outright instead of adding to it.
    void hold(int item, int count) {
        edit([&](Player& saved) { saved.items[item] = count; });
    }
    void setLevel(int hero, int level) {
        const int unit = unitOf(hero);
        edit([&](Player& saved) { saved.units[unit].level = level; });
    }
    int addPiece(int kind) {
        int id = kNone;
        edit([&](Player& saved) {
            // The piece carries its own id as well as being filed under it, so the two must be the
            // same.
            id = saved.newSerial();
            saved.equipment[id] = {.id = id, .kind = kind};
        });
        return id;
    }
    int addHero(int hero) {
        // The qualified name is needed because this method hides the function of the same name.
        edit([&](Player& saved) { server::addHero(server->catalogue(), saved, hero); });
        return unitOf(hero);
    }
};

TEST_F(ArmyTest, TheLineUpHoldsOneToSixUnits) {
    const auto toggle = [](int unit) { return Form{{"uIdx1", unit}, {"uIdx2", -1}}; };
    // A new player starts with four units. Odo and the added hero bring the line-up to six, so the
    // next hero finds no room. Toggling these five out again leaves only the player's own hero,
    // who can't be taken out as the last.
    const std::vector<int> others{unitOf(kLiora), unitOf(kBram), unitOf(1201), unitOf(kOdo), addHero(2001)};
    EXPECT_EQ(code("0501_unit_pos.php", toggle(others[3])), 0);
    EXPECT_EQ(code("0501_unit_pos.php", toggle(others[4])), 0);
    EXPECT_EQ(rowWith(call("0500_unit.php")["unit"], "mHero", kOdo)["pos"], 1);
    expectRefused("0501_unit_pos.php", toggle(addHero(2101)), 91095);

    for (const int unit : others) EXPECT_EQ(code("0501_unit_pos.php", toggle(unit)), 0);
    expectRefused("0501_unit_pos.php", toggle(unitOf(kPlayerHero)), 91096);
}

TEST_F(ArmyTest, ASubHeroStrengthensTheUnitAndPutsTheirOwnAway) {
    const auto place = [&](int leader, int slot, int joining, int leaving = kNone) {
        return Form{{"uIdx", unitOf(leader)}, {"slot", slot}, {"hIdx1", joining}, {"hIdx2", leaving}};
    };
    const char* const fill = "0521_unit_hero_unit.php";
    expectRefused(fill, place(kLiora, 1, kOdo), 91102);
    // Level 5 opens slot 1 but not slot 2, which is refused below with the same code as before.
    setLevel(kLiora, 5);
    setLevel(kBram, 5);
    const json candidates = call("0520_unit_hero_list.php", {{"uIdx", unitOf(kLiora)}})["hero"];
    // Odo is the only hero outside the line-up, and so the only one who can be offered.
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0]["idx"], kOdo);
    expectRefused(fill, place(kLiora, 0, kOdo, kLiora), 91104);
    expectRefused(fill, place(kLiora, 2, kOdo), 91102);
    expectRefused(fill, place(kLiora, -1, kOdo), 91102);
    expectRefused(fill, place(kLiora, 1, kBram), 91105);
    expectRefused(fill, place(kLiora, 1, kLiora), 91106);

    // Taken before Odo joins, so that the end of the test can show that her whole contribution
    // goes away with her.
    const int alone = power(kLiora);
    EXPECT_EQ(code(fill, place(kLiora, 1, kOdo)), 0);
    EXPECT_GT(power(kLiora), alone);
    // Odo's own unit is no longer listed while she serves under Liora, so the list drops from five
    // to four. It returns when she leaves.
    EXPECT_EQ(call("0500_unit.php")["unit"].size(), 4u);
    expectRefused("0501_unit_pos.php", {{"uIdx1", unitOf(kOdo)}}, 91101);
    expectRefused(fill, place(kBram, 1, kOdo), 91103);
    // The hero named as leaving must be the one in the slot, and that is Odo, not Bram.
    expectRefused(fill, place(kLiora, 1, kNone, kBram), 91094);

    // Odo would vanish with Liora's unit if she could serve elsewhere now.
    EXPECT_EQ(code("0501_unit_pos.php", {{"uIdx1", unitOf(kLiora)}}), 0);
    expectRefused(fill, place(kBram, 1, kLiora), 91106);

    EXPECT_EQ(code(fill, place(kLiora, 1, kNone, kOdo)), 0);
    EXPECT_EQ(power(kLiora), alone);
    EXPECT_EQ(call("0500_unit.php")["unit"].size(), 5u);
}

TEST_F(ArmyTest, DrillsLeadToAClassAndItsFormations) {
    const int unit = unitOf(kBram);
    const auto drill = [&](int item, int count) {
        return Form{{"uIdx", unit}, {"iIdx", item}, {"iCnt", count}};
    };
    const Form toFootmen{{"uIdx", unit}, {"nClass", 1}};
    const Form wedge{{"sIdx", unit}, {"form", 1}};
    expectRefused("0541_unit_soldier_cc.php", toFootmen, 91135);
    expectRefused("0542_unit_soldier_form.php", wedge, 91137);
    // The three bad drills are one more than is held, a negative count, and an item that is not
    // for drilling.
    expectRefused("0540_unit_lvUp.php", drill(1, held(1) + 1), 91132);
    expectRefused("0540_unit_lvUp.php", drill(1, -1), 91163);
    expectRefused("0540_unit_lvUp.php", drill(21, 1), 91133);

    hold(1, 3);
    EXPECT_EQ(code("0540_unit_lvUp.php", drill(1, 3)), 0);
    EXPECT_EQ(held(1), 0);
    EXPECT_EQ(player().units[unit].level, 3);
    // Three manuals give 300 experience. Levels 1 and 2 use up 100 and 135 of it, so 65 is left
    // over at level 3.
    EXPECT_EQ(player().units[unit].exp, 300 - 100 - 135);

    expectRefused("0541_unit_soldier_cc.php", {{"uIdx", unit}, {"nClass", 16}}, 91135);
    // The class change costs 300 gold. One coin less is refused, and the exact price leaves
    // nothing, as the gold read after the restart shows.
    edit([](Player& saved) { saved.wallet.gold = 299; });
    expectRefused("0541_unit_soldier_cc.php", toFootmen, 91060);
    edit([](Player& saved) { saved.wallet.gold = 300; });
    EXPECT_EQ(code("0541_unit_soldier_cc.php", toFootmen), 0);
    EXPECT_EQ(code("0542_unit_soldier_form.php", wedge), 0);
    expectRefused("0542_unit_soldier_form.php", {{"sIdx", unit}, {"form", 4}}, 91137);

    // The checks below run on a new server, so they see only what was really saved.
    restart();
    const json shown = detail(kBram);
    EXPECT_EQ(shown["data"][0]["gold"], 0);
    EXPECT_EQ(shown["unit"][0]["solClass"], 1);
    EXPECT_EQ(shown["unit"][0]["solNowForm"], 1);
}

TEST_F(ArmyTest, ManualsBeyondTheTopLevelAreKept) {
    // Close enough to the top that two of the eight manuals finish the climb. The other six are
    // not taken, and from then on the same drill is refused.
    setLevel(kBram, 39);
    hold(4, 10);
    const Form drill{{"uIdx", unitOf(kBram)}, {"iIdx", 4}, {"iCnt", 8}};
    EXPECT_EQ(code("0540_unit_lvUp.php", drill), 0);
    EXPECT_EQ(held(4), 8);
    expectRefused("0540_unit_lvUp.php", drill, 91131);
}

TEST_F(ArmyTest, PromotionTakesTheChosenPaymentUpToTheTopGrade) {
    const char* const promote = "0530_unit_hero_up.php";
    const auto by = [](int order) { return Form{{"hIdx", kLiora}, {"order", order}}; };
    // The wallet is set so that the payments can be told apart. Five promotions follow, by orders
    // 0, 1, 2, 3 and 2, and take the hero to grade 6.
    edit([](Player& saved) {
        saved.wallet.runes = 1000;
        saved.wallet.premiumRunes = 250;
    });
    hold(kEpicSoul, 40);
    const int before = power(kLiora);

    EXPECT_EQ(code(promote, by(0)), 0);
    EXPECT_EQ(held(601), 0);
    EXPECT_GT(power(kLiora), before);
    // The first promotion used up the hero's own souls, so the same payment can't be repeated.
    expectRefused(promote, by(0), 91157);
    expectRefused(promote, by(4), 91064);
    EXPECT_EQ(code(promote, by(1)), 0);
    EXPECT_EQ(held(kEpicSoul), 0);
    EXPECT_EQ(code(promote, by(2)), 0);
    EXPECT_EQ(player().wallet.runes, 800);
    EXPECT_EQ(code(promote, by(3)), 0);
    // This promotion costs 350. All 250 premium runes go first, and ordinary runes pay the
    // remaining 100, falling from 800 to 700.
    EXPECT_EQ(player().wallet.premiumRunes, 0);
    EXPECT_EQ(player().wallet.runes, 700);
    EXPECT_EQ(code(promote, by(2)), 0);
    EXPECT_EQ(heroOf(kLiora)["grade"], 6);
    expectRefused(promote, by(2), 91111);
}

TEST_F(ArmyTest, ReinforcementAddsWhatItReportsAndCanBeUndone) {
    const char* const reinforce = "0531_unit_hero_rein.php";
    const auto with = [](int item) { return Form{{"hIdx", kPlayerHero}, {"iIdx", item}}; };
    expectRefused(reinforce, with(12), 91108);
    expectRefused(reinforce, with(21), 91113);
    // Eleven for ten allowed uses: the one left over shows that the eleventh try fails because of
    // the limit, not for want of an item.
    hold(11, 11);
    hold(16, 2);
    const int born = heroOf(kPlayerHero)["str"];
    int gained = 0;
    // The gain is not fixed in advance, so the reported amounts are added up and compared with the
    // hero's strength afterwards.
    for (int time = 0; time < 10; ++time) gained += call(reinforce, with(11))["data"][0]["str"].get<int>();
    EXPECT_GE(gained, 20);
    EXPECT_EQ(heroOf(kPlayerHero)["str"], born + gained);
    EXPECT_EQ(held(11), 1);
    expectRefused(reinforce, with(11), 91112);

    EXPECT_EQ(code(reinforce, with(16)), 0);
    EXPECT_EQ(heroOf(kPlayerHero)["str"], born);
    // A second item 16 is still held, so the refusal is because there is nothing left to undo.
    expectRefused(reinforce, with(16), 91125);
}

TEST_F(ArmyTest, AnInjuryEndsWithTheRightCureOrWithTime) {
    const auto injure = [&] {
        edit([&](Player& saved) {
            saved.heroes[kBram].health = 2;
            // Measured from the fixture's clock, so that advance can bring the hero to the last
            // second of the injury and then past it.
            saved.heroes[kBram].healsAt = now + 900;
        });
    };
    const auto with = [](int item) { return Form{{"hIdx", kBram}, {"iIdx", item}}; };
    const int healthy = power(kBram);
    expectRefused("0532_unit_hero_heal.php", with(23), 91114);
    injure();
    EXPECT_LT(power(kBram), healthy);
    // Item 21 is the wrong cure for this injury. Item 22 would do, but none is held. Item 23 heals
    // it and is used up.
    expectRefused("0532_unit_hero_heal.php", with(21), 91115);
    expectRefused("0532_unit_hero_heal.php", with(22), 91108);
    EXPECT_EQ(code("0532_unit_hero_heal.php", with(23)), 0);
    EXPECT_EQ(held(23), 0);
    EXPECT_EQ(power(kBram), healthy);

    injure();
    advance(899);
    EXPECT_EQ(heroOf(kBram)["hTime"], 1);
    advance(1);
    EXPECT_EQ(heroOf(kBram)["health"], 0);
}

TEST_F(ArmyTest, ASkillRisesByWaitingOrByTomes) {
    const char* const start = "0535_unit_hero_skill_up.php";
    const char* const finish = "0536_unit_hero_skill_up_now.php";
    const json fresh = detail(kLiora)["skill"][0];
    const Form skill{{"sIdx", fresh["idx"].get<int>()}};
    expectRefused(finish, skill, 91129);
    EXPECT_EQ(code(start, skill), 0);
    expectRefused(start, skill, 91128);
    // The first rise takes 60 seconds: one is still left here, and the next advance completes it.
    advance(59);
    EXPECT_EQ(detail(kLiora)["skill"][0]["stTime"], 1);
    advance(1);
    EXPECT_EQ(detail(kLiora)["skill"][0]["lv"], 2);

    EXPECT_EQ(code(start, skill), 0);
    hold(41, 1);
    expectRefused(finish, skill, 91108);
    // Finishing this rise takes two tomes; with one the request is refused and the skill goes on
    // waiting.
    hold(41, 2);
    EXPECT_EQ(code(finish, skill), 0);
    EXPECT_EQ(held(41), 0);
    // Waits far beyond the time the rise would have taken. The level must be 3 and not 4, because
    // finishing early also ends the wait.
    advance(kDay);
    const json trained = detail(kLiora)["skill"][0];
    EXPECT_EQ(trained["lv"], 3);
    EXPECT_GT(trained["val1"], fresh["val1"]);

    edit([](Player& saved) { saved.heroes[kLiora].skillLevel = 10; });
    expectRefused(start, skill, 91127);
}

TEST_F(ArmyTest, GiftsLeadToAnOath) {
    const char* const give = "0533_unit_hero_gift.php";
    const auto gift = [](int item, int count, int hero = kLiora) {
        return Form{{"hIdx", hero}, {"iIdx", item}, {"iCnt", count}};
    };
    hold(31, 200);
    hold(kOathRing, 2);
    // The ring is refused until affection is full, and giving it is the last step of the test.
    expectRefused(give, gift(kOathRing, 1), 91118);
    expectRefused(give, gift(31, 1, kPlayerHero), 91116);
    expectRefused(give, gift(1, 1), 91116);
    expectRefused(give, gift(31, 0), 91163);
    expectRefused(give, gift(31, 201), 91108);

    // The same ten flowers go to both heroes. Liora's affection rises above 2000 and Bram's stays
    // below it, so the gain depends on who receives them.
    EXPECT_EQ(code(give, gift(31, 10)), 0);
    EXPECT_EQ(code(give, gift(31, 10, kBram)), 0);
    EXPECT_GT(heroOf(kLiora)["affection"], 2000) << "wildflowers are her favourite";
    EXPECT_LT(heroOf(kBram)["affection"], 2000);
    EXPECT_EQ(held(31), 180);

    EXPECT_EQ(code(give, gift(31, 180)), 0);
    EXPECT_EQ(heroOf(kLiora)["affection"], 10000);
    // At most 40 of the 180 flowers are taken, only as many as it needs to fill her affection.
    EXPECT_GE(held(31), 140) << "gifts beyond full affection are kept";
    expectRefused(give, gift(31, 1), 91117);
    EXPECT_EQ(code(give, gift(kOathRing, 1)), 0);
    EXPECT_EQ(heroOf(kLiora)["marry"], 1);
    EXPECT_EQ(held(kOathRing), 1);
    expectRefused(give, gift(kOathRing, 1), 91119);
}

TEST_F(ArmyTest, OnlyAnOwnedSkinIsWornAndAnyHeroMayLead) {
    const auto skin = [](int number) { return Form{{"hIdx", kLiora}, {"mIdx", kLiora}, {"sNum", number}}; };
    // Skin 1 exists but is not owned, while number 2 is refused with a different code, whatever
    // the player owns.
    expectRefused("0537_unit_hero_skin_change.php", skin(1), 91130);
    expectRefused("0537_unit_hero_skin_change.php", skin(2), 91005);
    // Skins are saved as the hero's number times 100 plus the skin's number: 1300 and 1 give
    // 130001.
    edit([](Player& saved) { saved.skins.insert(130001); });
    EXPECT_EQ(code("0537_unit_hero_skin_change.php", skin(1)), 0);
    EXPECT_EQ(rowWith(call("0500_unit.php")["unit"], "mHero", kLiora)["mHeroImg"], "1300010");

    EXPECT_EQ(code("0534_unit_hero_main.php", {{"hIdx", kBram}}), 0);
    EXPECT_EQ(heroOf(kBram)["main"], 1);
    EXPECT_EQ(heroOf(kLiora)["main"], 0);
}

TEST_F(ArmyTest, AHeroWearsOneFittingPieceInASlot) {
    const char* const change = "0539_unit_hero_equip_change.php";
    const auto swap = [](int hero, int off, int on) {
        return Form{{"hIdx", hero}, {"old", off}, {"new", on}};
    };
    const int sword = addPiece(1001), betterSword = addPiece(1005), bow = addPiece(1021);
    // All pieces for the slot are listed, with bEquip telling which of them this hero can wear.
    const json offered = call("0538_unit_hero_equip_list.php", {{"hIdx", kBram}, {"slot", 0}})["equip"];
    EXPECT_EQ(rowWith(offered, "idx", sword)["bEquip"], 1);
    EXPECT_EQ(rowWith(offered, "idx", bow)["bEquip"], 0);
    expectRefused(change, swap(kBram, kNone, bow), 91139);

    const int bare = power(kBram);
    EXPECT_EQ(code(change, swap(kBram, kNone, sword)), 0);
    // A change must name the piece it takes off. The slot now holds the first sword, so claiming
    // that it is empty is refused.
    expectRefused(change, swap(kBram, kNone, betterSword), 91094);
    expectRefused(change, swap(kPlayerHero, kNone, sword), 91140);
    // A piece can be taken off only through the hero who wears it, and that is Bram.
    expectRefused(change, swap(kPlayerHero, sword, kNone), 91094);
    EXPECT_EQ(code(change, swap(kBram, sword, betterSword)), 0);
    EXPECT_EQ(heroOf(kBram)["e1"], betterSword);
    // Swapping also frees the old piece, so that another hero could put it on.
    EXPECT_EQ(player().equipment[sword].wearer, kNone);
    EXPECT_GT(power(kBram), bare);
    EXPECT_EQ(code(change, swap(kBram, betterSword, kNone)), 0);
    EXPECT_EQ(power(kBram), bare);
}

TEST_F(ArmyTest, AnotherAccountsThingsAreOutOfReach) {
    // Hero 4001 is not in a new player's line-up, so the rival has neither this hero nor a unit of
    // that id. A starting hero would be owned by both.
    const int unit = addHero(4001);
    const int piece = addPiece(1005);
    const Form owner = account;
    const std::string before = toJson(player());

    join("rival");
    // One form holds the fields of several endpoints, with an item and count that are valid, so
    // that ownership is what each of them refuses.
    const Form theirs{{"uIdx", unit}, {"uIdx1", unit}, {"hIdx", 4001},
                      {"order", 2},   {"iIdx", 1},     {"iCnt", 1}};
    for (const char* endpoint : {"0501_unit_pos.php", "0510_unit_detail.php", "0540_unit_lvUp.php"})
        expectRefused(endpoint, theirs, 91101);
    for (const char* endpoint :
         {"0530_unit_hero_up.php", "0533_unit_hero_gift.php", "0534_unit_hero_main.php"})
        expectRefused(endpoint, theirs, 91110);
    // The rival has a Bram too, so only the piece is foreign here.
    expectRefused("0539_unit_hero_equip_change.php", {{"hIdx", kBram}, {"old", kNone}, {"new", piece}},
                  91138);

    // Joining made the rival the current account. The owner must be put back before the saved
    // player is read and compared with the copy taken earlier.
    account = owner;
    EXPECT_EQ(toJson(player()), before);
}

}  // namespace
}  // namespace sixfold::server
