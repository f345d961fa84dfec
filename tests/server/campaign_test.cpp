/*
 * Fights battles on a test server through its endpoints and compares the replies, the map and the
 * saved player. A battle takes two requests, a start and then an end whose report must match it;
 * `fight` sends both and returns the end's reply. `edit` rewrites the saved player between
 * requests, to reach a state without playing up to it. The tests at the cap follow what a full
 * balance could not take into a letter, and the last test plays through both maps.
 */
#include "server/campaign.h"

#include "server/wallet.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

constexpr auto kStartBattle = "0910_play_start.php";
constexpr auto kEndBattle = "0920_play_end.php";

class CampaignTest : public ServerTest {
protected:
    // The end of a battle of the four starting units, of which the first `lost` were destroyed.
    static Form report(int stage, bool won, int lost = 0) {
        Form form{{"sIdx", stage}, {"win", won}};
        for (int place = 0; place < 4; ++place) {
            // Places count from 0 and unit ids from 1: with `lost` = 1, unit 1 at place 0 is in
            // state 10 and units 2 to 4 are in state 4.
            form.set({"uIdx" + std::to_string(place), place + 1});
            form.set({"uState" + std::to_string(place), place < lost ? 10 : 4});
        }
        return form;
    }

    // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a refused
    // start is only recorded, with its stage, and the end is still sent.
    nlohmann::json fight(int stage, bool won, int lost = 0) {
        EXPECT_EQ(code(kStartBattle, {{"sIdx", stage}}), 0) << stage;
        return call(kEndBattle, report(stage, won, lost));
    }

    nlohmann::json map(int kind = 0) { return call("0900_play.php", {{"kind", kind}}); }

    // Writes the wins straight into the record, so no battle is fought whose pay would blur what a
    // test measures.
    void winUpTo(int last) {
        edit([&](Player& player) {
            for (int stage = 1; stage <= last; ++stage) player.stages[stage] = {1, 1, 1};
        });
    }
};

TEST_F(CampaignTest, AWinPaysWhatTheMapPromisedAndOpensTheNextStage) {
    const nlohmann::json shown = rowWith(map()["stage"], "idx", 1);
    const Wallet before = player().wallet;
    expectRefused(kStartBattle, {{"sIdx", 2}}, 91169);

    const nlohmann::json result = fight(1, true, 1);
    const nlohmann::json& main = result["main"][0];
    EXPECT_EQ(main["gold"], before.gold + shown["gold"].get<int>());
    EXPECT_EQ(main["stamina"], before.stamina.amount - shown["nCnt"].get<int>());
    EXPECT_EQ(main["thisStage"], 1) << "the retry button replays this one";
    EXPECT_EQ(main["nowStage"], 2);
    EXPECT_EQ(result["unit"][0]["pExp"], shown["exp"]);
    EXPECT_EQ(result["unit"][0]["nLv"], 1);
    // `nLv` is the level from before the battle and `pLv` the levels gained, so the saved level is
    // their sum.
    EXPECT_EQ(player().units.at(1).level, 1 + result["unit"][0]["pLv"].get<int>());
    EXPECT_GT(player().units.at(1).level, 1);
    EXPECT_EQ(player().units.at(5).exp, 0) << "a benched unit learns nothing";
    EXPECT_GT(rowWith(result["hAff"], "hIdx", 1300)["aff"], 0);
    EXPECT_EQ(rowWith(map()["stage"], "idx", 2)["able"], 1);
}

TEST_F(CampaignTest, ALossCountsAsATryAndGivesNoPrize) {
    const int gold = player().wallet.gold;
    const nlohmann::json result = fight(1, false, 4);
    EXPECT_EQ(result["main"][0]["gold"], gold);
    EXPECT_TRUE(result["reward"].empty());
    const nlohmann::json stage = rowWith(map()["stage"], "idx", 1);
    EXPECT_EQ(stage["try"], 1);
    EXPECT_EQ(stage["win"], 0);
    expectRefused(kStartBattle, {{"sIdx", 2}}, 91169);
}

TEST_F(CampaignTest, AnEndIsAcceptedOnceAndOnlyForTheBattleThatWasStarted) {
    expectRefused(kEndBattle, report(1, true), 91172);
    ASSERT_EQ(code(kStartBattle, {{"sIdx", 1}}), 0);
    // Each report breaks one thing: another stage, unit 1 named twice, a unit that did not fight,
    // a state that is not accepted, no units at all. None may use up the battle, since the right
    // report must still be accepted later.
    for (const Form& wrong :
         {report(48, true), report(1, true).set({"uIdx1", 1}), report(1, true).set({"uIdx1", 5}),
          report(1, true).set({"uState0", 11}), Form{{"sIdx", 1}, {"win", 1}}}) {
        expectRefused(kEndBattle, wrong, 91181);
    }
    const Form owner = account;
    join("rival");
    expectRefused(kEndBattle, report(1, true), 91172);
    account = owner;

    // The started battle must outlive a restart, so it has to be in the saved data and not only in
    // memory.
    restart();
    EXPECT_EQ(code(kEndBattle, report(1, true)), 0);
    expectRefused(kEndBattle, report(1, true), 91172);
}

TEST_F(CampaignTest, RankFollowsLossesAndOneTimeRewardsComeOnce) {
    winUpTo(3);
    const int runes = player().wallet.runes;
    const int prize = rowWith(map()["stage"], "idx", 4)["sCnt"];
    // Each row is the units lost, the rank, and the runes gained since the start, not by that
    // fight alone. Rank is 4 less the losses; the prize comes with the first rank 4, and the
    // second one adds nothing.
    const std::array<int, 3> cases[] = {{3, 1, 0},     {2, 2, 0},     {1, 3, 0},
                                        {0, 4, prize}, {2, 2, prize}, {0, 4, prize}};
    for (const auto& [lost, rank, runesGained] : cases) {
        EXPECT_EQ(fight(4, true, lost)["main"][0]["rank"], rank);
        EXPECT_EQ(player().wallet.runes, runes + runesGained);
    }
    EXPECT_TRUE(player().heroes.contains(2001));
    // A hero who is granted again turns into soul items, so a count of 0 after six wins shows that
    // 2001 was given once.
    EXPECT_EQ(itemCount(player(), server->catalogue().heroes.at(2001).soulItem), 0) << "Hilde came twice";
}

TEST_F(CampaignTest, AHarderStageNeedsItsChapterClearedOneStepEasier) {
    // A chapter has eight stages and the next difficulty's ids are 100 higher, so 101 stays shut
    // at seven wins and opens at the eighth. 102 still waits for 101, and 201 for the rest of the
    // chapter from 101 on.
    winUpTo(7);
    expectRefused(kStartBattle, {{"sIdx", 101}}, 91169);
    winUpTo(8);
    expectRefused(kStartBattle, {{"sIdx", 102}}, 91169);
    EXPECT_EQ(fight(101, true)["main"][0]["nowStage"], 102);
    expectRefused(kStartBattle, {{"sIdx", 201}}, 91169);
}

TEST_F(CampaignTest, EntryCostsStaminaOrPassesAndFreePassesGoLast) {
    // Four stamina is too little for stage 1. The dungeon of floor 2001 has one pass of its own
    // beside one free pass: its own is spent first, the free one second, and the third entry is
    // refused.
    edit([](Player& player) {
        player.wallet.stamina = {4, kStart};
        player.wallet.passes[1] = {1, kStart};
        player.wallet.freePasses = 1;
    });
    expectRefused(kStartBattle, {{"sIdx", 1}}, 91170);
    const nlohmann::json first = fight(2001, true)["main"][0];
    EXPECT_EQ(first["d1Pass"], 3);
    EXPECT_EQ(first["d2Pass"], 0);
    EXPECT_EQ(first["freePass"], 1);
    EXPECT_EQ(fight(2002, true)["main"][0]["freePass"], 0);
    expectRefused(kStartBattle, {{"sIdx", 2001}}, 91171);

    // One full step brings one pass back, and the 5 left over already count towards the next,
    // which is why `d2Time` is the step less 5.
    advance(kPassRefill.step + 5);
    const nlohmann::json later = map(1)["data"][0];
    EXPECT_EQ(later["d2Pass"], 1);
    EXPECT_EQ(later["d2Time"], kPassRefill.step - 5);
    const nlohmann::json bought = call("0901_play_freepass_buy.php", {{"bType", 1}})["data"][0];
    EXPECT_EQ(bought["freePass"], later["fpGetAmount"]);
    EXPECT_EQ(bought["runeY"], later["runeY"].get<int>() - later["fpBuyNeed"].get<int>());
}

TEST_F(CampaignTest, OnlyTheHeroesOfDestroyedUnitsAreHurtAndTimeHealsThem) {
    // Health here counts injury upwards from 0, which is unhurt. Unit 1 is destroyed in each
    // battle, so its hero 1000 ends at 3 while 1300 stays at 0; an hour later unit 1's main hero
    // is back at 0.
    for (int battle = 0; battle < 15; ++battle) fight(1, true, 1);
    EXPECT_EQ(player().heroes.at(1000).health, 3);
    EXPECT_EQ(player().heroes.at(1300).health, 0);
    advance(kHour);
    EXPECT_EQ(rowWith(map()["unit"], "index", 1)["mHeroHealth"], 0);
}

TEST_F(CampaignTest, ATutorialIsDueOnlyWhileItsLessonCanBeDone) {
    // Joins the five switches into one string, so that one comparison shows them together: "11101"
    // means that only the fourth is off.
    const auto due = [&] {
        const nlohmann::json data = map()["data"][0];
        std::string switches;
        for (const char* key : {"tu1", "tu2", "tu3", "tu4", "tu5"}) switches += data[key].dump();
        return switches;
    };
    fight(1, true);
    EXPECT_EQ(due(), "00000");
    for (int stage = 2; stage <= 6; ++stage) fight(stage, true);
    EXPECT_EQ(due(), "11101");
    // The fourth needs a hurt hero, and `healsAt` lies an hour ahead so that the injury has not
    // healed when the map is read.
    edit([](Player& player) {
        player.heroes.at(1300) = {.id = 1300, .health = 1, .healsAt = kStart + kHour};
    });
    EXPECT_EQ(due(), "11111");
    edit([](Player& player) {
        player.items.clear();
        player.wallet.gold = 0;
    });
    EXPECT_EQ(due(), "00001");
}

int& goldOf(Player& player) {
    return player.wallet.gold;
}

// `operator[]` adds a missing stack as 0, so this can be read when the stack is gone, but it needs
// a `Player` that is not const.
int& firstSoldierManualsOf(Player& player) {
    return player.items[1];
}

// A won fight that the wallet or a stack cannot hold.
struct FullHolding {
    const char* what;
    int stage;
    int& (*holding)(Player&);
    Reward fills;  // with any amount
};

TEST_F(CampaignTest, AWinThatCannotBeHeldCountsWholeAndWhatDoesNotFitWaitsInOneLetter) {
    const FullHolding cases[] = {
        {"a stage won at the gold cap", 1, goldOf, {RewardType::kGold, 0}},
        {"a dungeon floor won at the gold cap", 1001, goldOf, {RewardType::kGold, 0}},
        {"a drop onto a full stack", 1, firstSoldierManualsOf, {RewardType::kItem, 1}},
    };
    const Player start = player();
    for (const FullHolding& full : cases) {
        SCOPED_TRACE(full.what);
        edit([&](Player& saved) {
            saved = start;
            full.holding(saved) = kMostHeld;
        });
        const nlohmann::json result = fight(full.stage, true);
        ASSERT_EQ(codeOf(result), 0);
        Player after = player();
        EXPECT_EQ(after.stages.at(full.stage).wins, 1);
        EXPECT_EQ(after.stages.at(full.stage).tries, 1);
        EXPECT_GT(result["unit"][0]["pExp"], 0);
        // Folds level and experience into one number, because a unit that gains a level may show
        // less experience than before: level 1 with 50 is 100,050 and level 2 with 10 is 200,010.
        EXPECT_NE(after.units.at(1).level * 100'000 + after.units.at(1).exp,
                  start.units.at(1).level * 100'000 + start.units.at(1).exp);
        EXPECT_EQ(full.holding(after), kMostHeld);

        std::vector<Reward> overflow;
        const auto keep = [&](int type, int id, int amount) {
            const Reward won{static_cast<RewardType>(type), id, amount};
            if (won.type == full.fills.type && won.id == full.fills.id && amount > 0) overflow.push_back(won);
        };
        for (const nlohmann::json& won : result["reward"]) keep(won["gType"], won["gIdx"], won["gAmount"]);
        // The stage's own gold is reported outside `reward`, so it is passed on as type 0 and id
        // 0; in the item case `keep` drops it.
        keep(0, 0, result["main"][0]["getGold"]);
        ASSERT_FALSE(overflow.empty());
        int paid = 0;
        for (const Reward& kept : overflow) paid += kept.amount;
        ASSERT_EQ(after.posts.size(), start.posts.size() + 1);
        const int letter = after.posts.rbegin()->first;
        const std::vector<Reward> gathered{{full.fills.type, full.fills.id, paid}};
        EXPECT_EQ(after.posts.rbegin()->second.attachments, gathered) << "one kind is added up in one slot";

        expectRefused("0411_main_post_receive.php", {{"pIdx", letter}}, 91161);
        edit([&](Player& saved) { full.holding(saved) = 0; });
        EXPECT_EQ(code("0411_main_post_receive.php", {{"pIdx", letter}}), 0);
        after = player();
        EXPECT_FALSE(after.posts.contains(letter));
        EXPECT_EQ(full.holding(after), paid);
    }
}

TEST_F(CampaignTest, WinsAtTheGoldCapGatherInOneLetterThatPaysForEveryWin) {
    edit([](Player& saved) {
        saved.wallet.gold = kMostHeld;
        for (Gauge& passes : saved.wallet.passes) passes.amount = 1000;
    });
    const std::size_t letters = player().posts.size();
    int won = 0;
    for (int fights = 0; fights < 300; ++fights) {
        const nlohmann::json result = fight(1001, true);
        won += result["main"][0]["getGold"].get<int>();
        for (const nlohmann::json& prize : result["reward"])
            if (prize["gType"] == 0) won += prize["gAmount"].get<int>();
    }
    const Player after = player();
    ASSERT_EQ(after.posts.size(), letters + 1);
    const int letter = after.posts.rbegin()->first;
    edit([](Player& saved) { saved.wallet.gold = 0; });
    EXPECT_EQ(code("0411_main_post_receive.php", {{"pIdx", letter}}), 0);
    EXPECT_EQ(player().wallet.gold, won);
}

// What the battle scene takes for granted.
void expectPlayable(const nlohmann::json& battle) {
    std::set<int> units;
    std::set<int> heroes;
    int enemiesOnField = 0;
    for (const nlohmann::json& unit : battle["unit"]) {
        const int hero = rowWith(battle["hero"], "idx", unit["mHero"])["idx"];
        EXPECT_TRUE(units.insert(unit["index"].get<int>()).second);
        EXPECT_TRUE(heroes.insert(hero).second);
        // The player's heroes have positive ids and the enemy's have ids below -1, so -1 itself is
        // accepted on neither side.
        EXPECT_TRUE(unit["side"] == 1 ? hero >= 1 : hero < -1);
        EXPECT_TRUE(unit["pos"] == 1 || unit["pos"] == 2);
        enemiesOnField += unit["side"] == 2 && unit["pos"] == 1;
    }
    EXPECT_TRUE(enemiesOnField >= 1 && enemiesOnField <= 6);
    for (const nlohmann::json& skill : battle["skill"]) EXPECT_TRUE(heroes.contains(skill["hIdx"]));
}

TEST_F(CampaignTest, EveryStageCanBeReachedFoughtAndWon) {
    const nlohmann::json maps[] = {map(0), map(1)};
    EXPECT_EQ(maps[0]["stage"].size(), 6 * 8 * 3);
    for (const nlohmann::json& shown : maps) {
        for (const nlohmann::json& stage : shown["stage"]) {
            const int id = stage["idx"];
            SCOPED_TRACE(id);
            // A day between battles lets stamina and passes refill, so that the cost of entry does
            // not close a stage.
            advance(kDay);
            const nlohmann::json battle = call(kStartBattle, {{"sIdx", id}});
            ASSERT_EQ(codeOf(battle), 0);
            expectPlayable(battle);
            EXPECT_EQ(rowWith(shown["eUnit"], "index", stage["uI1"])["solClass"],
                      rowWith(battle["unit"], "side", 2)["solClass"]);
            ASSERT_EQ(code(kEndBattle, report(id, true)), 0);
        }
    }
    EXPECT_EQ(rowWith(maps[0]["stage"], "idx", 9)["start"], 6);
    EXPECT_EQ(rowWith(maps[0]["stage"], "idx", 48)["end"], 15);
    EXPECT_EQ(rowWith(maps[0]["stage"], "idx", 148)["end"], -1);
}

}  // namespace
}  // namespace sixfold::server
