/*
 * Sends shop, summon, storage and quest requests to the test server and checks the replies against
 * the saved player. Where a test needs a certain wallet, stack or full armoury, it edits the save
 * first, so that the request starts right at a limit. Refusals are told apart by their codes, and
 * later counts of gold or goods show that a refused request took nothing. Renewals and periods are
 * reached by moving the clock with `advance`, and a restart in between shows that the outcome
 * rests on what was saved. Summons are random, so their tests compare counts or replay what the
 * reply lists.
 */
#include <algorithm>
#include <numeric>

#include "server/campaign.h"
#include "server/lobby.h"
#include "server/offers.h"
#include "server/rewards.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

using nlohmann::json;

// The suites below are all aliases of this one fixture. `held` and `gold` ask for the player anew
// at each call, so a value to compare with must be kept before the request is sent.
class TradeTest : public ServerTest {
protected:
    int held(int item) { return itemCount(player(), item); }
    int gold() { return player().wallet.gold; }
    void give(const Reward& reward) {
        edit([&](Player& saved) { grant(server->catalogue(), saved, reward); });
    }
    void setWallet(int gold, int runes, int premiumRunes) {
        edit([&](Player& saved) {
            saved.wallet.gold = gold;
            saved.wallet.runes = runes;
            saved.wallet.premiumRunes = premiumRunes;
        });
    }
    // Counts from what the player holds now: with a limit of 200 and 12 pieces held, it gives 188.
    void fillArmoury() {
        const int room =
            server->catalogue().limits.maxEquipment - static_cast<int>(player().equipment.size());
        give({RewardType::kEquipment, 1001, room});
    }
};

using ShopTest = TradeTest;
using SummonTest = TradeTest;
using StorageTest = TradeTest;
using QuestTest = TradeTest;

constexpr const char* kBuy = "0610_shop_buy.php";
constexpr int kManualShelf = 1, kRuneShelf = 4, kEquipmentShelf = 11;

Form order(int shelf, int count) {
    return {{"sIdx", shelf}, {"sCnt", count}};
}

// Four manuals at 100 take 1800 gold to 1400. Two orders at 20 runes take the 45 of both kinds to
// 5; only the sum is checked, not which kind was spent first.
TEST_F(ShopTest, APurchaseIsPaidForAndComesOffTheShelf) {
    setWallet(1800, 30, 15);
    const int manuals = held(1);
    const json shelves = call("0600_shop.php")["shop"];
    EXPECT_EQ(code(kBuy, order(kManualShelf, 4)), 0);
    EXPECT_EQ(gold(), 1400);
    EXPECT_EQ(code(kBuy, order(kRuneShelf, 2)), 0);
    EXPECT_EQ(player().wallet.runes + player().wallet.premiumRunes, 5);
    EXPECT_EQ(code(kBuy, order(kEquipmentShelf, 1)), 0);
    // The map is ordered by key, and the test counts on a new piece taking the highest one, so the
    // last entry is the piece just bought.
    EXPECT_EQ(player().equipment.rbegin()->second.kind, rowWith(shelves, "idx", kEquipmentShelf)["tIdx"]);

    restart();
    const json left = rowWith(call("0600_shop.php")["shop"], "idx", kManualShelf);
    EXPECT_EQ(left["amount"], 6);
    EXPECT_EQ(left["nowHave"], manuals + 4);
    // The equipment has left less than the 300 gold that three manuals cost. Seven are more than
    // the six on the shelf and get a different code though gold is short as well, so stock is
    // checked before price.
    expectRefused(kBuy, order(kManualShelf, 3), 91060);
    expectRefused(kBuy, order(kRuneShelf, 1), 91059);
    expectRefused(kBuy, order(kManualShelf, 7), 91147);
    expectRefused(kBuy, order(kManualShelf, 0), 91163);
    expectRefused(kBuy, order(kManualShelf, -1), 91163);
    expectRefused(kBuy, order(kEquipmentShelf, 1), 91146);
    expectRefused(kBuy, order(0, 1), 91145);
    expectRefused(kBuy, order(99, 1), 91145);
}

TEST_F(ShopTest, NoPurchaseCarriesAStackPastWhatCanBeHeld) {
    setWallet(1800, 0, 0);
    // Opens the shop before ordering, because an order for shelves that have not been shown can be
    // refused, as the renewal test below checks.
    call("0600_shop.php");
    // Three below the limit, so four manuals would pass it and three land on it exactly. The final
    // 1500 gold is 1800 less those three, so the refused order cost nothing.
    edit([](Player& player) { player.items[1] = kMostHeld - 3; });
    expectRefused(kBuy, order(kManualShelf, 4), 91161);
    EXPECT_EQ(code(kBuy, order(kManualShelf, 3)), 0);
    EXPECT_EQ(held(1), kMostHeld);
    EXPECT_EQ(gold(), 1500);
}

TEST_F(ShopTest, TheShelvesRenewOnTheClockOrForRunes) {
    // Each look at the stock is itself a visit to the shop, so it also counts as showing the
    // shelves.
    const auto manualsInStock = [&] { return call("0600_shop.php")["shop"][0]["amount"]; };
    const int wait = call("0600_shop.php")["data"][0]["rTime"];
    EXPECT_EQ(code(kBuy, order(kManualShelf, 10)), 0);
    advance(wait - 1);
    EXPECT_EQ(manualsInStock(), 0);
    advance(1);
    // Must come before the next look at the stock, which would show the renewed shelves and let
    // the order through.
    EXPECT_EQ(code(kBuy, order(kEquipmentShelf, 1)), 91148) << "nobody buys goods unseen";
    EXPECT_EQ(manualsInStock(), 10);

    EXPECT_EQ(code(kBuy, order(kManualShelf, 10)), 0);
    // The paid renewal uses up all 20 premium runes and refills the shelf before its time. What is
    // left cannot pay for another.
    setWallet(0, 10, 20);
    EXPECT_EQ(code("0620_shop_update.php", {{"bType", 1}}), 0);
    EXPECT_EQ(player().wallet.premiumRunes, 0);
    EXPECT_EQ(manualsInStock(), 10);
    expectRefused("0620_shop_update.php", {{"bType", 0}}, 91059);
}

constexpr const char* kSummon = "0710_summon_result.php";
constexpr int kGoldCard = 1, kRuneCard = 2, kFree = -1;

// `order` can only come out as 0 or 1 here, so a test that wants another value has to write its
// form by hand.
Form draw(int card, bool many, int payment) {
    return {{"sIdx", card}, {"order", many ? 1 : 0}, {"type", payment}};
}

TEST_F(SummonTest, FreeSummonsRunOutAndComeBack) {
    const int before = gold();
    EXPECT_EQ(call(kSummon, draw(kGoldCard, false, kFree))["data"][0]["s1Cnt"], 2);
    // The pool began at three and the single draw took one, so the multi gives the two that are
    // left instead of a full set.
    const json rest = call(kSummon, draw(kGoldCard, true, kFree));
    EXPECT_EQ(rest["result"].size(), 2u);
    EXPECT_EQ(gold(), before);
    expectRefused(kSummon, draw(kGoldCard, false, kFree), 91152);
    expectRefused(kSummon, draw(kRuneCard, true, kFree), 91152);

    // One second before the time that the reply gave, the count is still 0, even across a restart.
    // The next second brings one back, and nine more days bring the count to 3, where it began.
    advance(rest["data"][0]["s1Time"].get<int>() - 1);
    restart();
    EXPECT_EQ(call("0700_summon.php")["data"][0]["s1Cnt"], 0);
    advance(1);
    EXPECT_EQ(call("0700_summon.php")["data"][0]["s1Cnt"], 1);
    advance(9 * kDay);
    EXPECT_EQ(call("0700_summon.php")["data"][0]["s1Cnt"], 3);
}

TEST_F(SummonTest, AFreeMultiDrawsWhatAPaidOneGivesAndLeavesTheRestOfThePool) {
    const struct {
        int card;
        int pool;
    } cards[] = {{kGoldCard, kGoldPool}, {kRuneCard, kRunePool}};
    for (const auto& each : cards) {
        const int card = each.card, pool = each.pool;
        SCOPED_TRACE(card);
        const json shown = rowWith(call("0700_summon.php")["summon"], "idx", card);
        // A full multi is its base count plus the bonus. For the rune card that is 11, so a pool
        // of 1,000,000 goes to 999,989 and then 999,978, and a pool of 10 gives just 10.
        const int multi = shown["multiple"].get<int>() + shown["mBonus"].get<int>();
        const auto press = [&](int before, int draws) {
            const json reply = call(kSummon, draw(card, true, kFree));
            // A failed ASSERT leaves only this lambda, so the later presses still run.
            ASSERT_EQ(codeOf(reply), 0);
            EXPECT_EQ(std::ssize(reply["result"]), draws);
            // The reply numbers the pools from 1 and the save from 0, so pool 0 is shown as
            // `s1Cnt`.
            EXPECT_EQ(reply["data"][0]["s" + std::to_string(pool + 1) + "Cnt"], before - draws);
            EXPECT_EQ(player().freeSummons[pool].amount, before - draws);
        };
        edit([&](Player& saved) { saved.freeSummons[pool].amount = 1'000'000; });
        press(1'000'000, multi);
        press(1'000'000 - multi, multi);
        edit([&](Player& saved) { saved.freeSummons[pool].amount = multi - 1; });
        press(multi - 1, multi - 1);
    }
}

TEST_F(SummonTest, PaidSummonsCostTheirPriceAndGiveWhatTheyShow) {
    setWallet(1500, 900, 200);
    EXPECT_EQ(call(kSummon, draw(kGoldCard, false, 0))["data"][0]["gold"], 0);
    expectRefused(kSummon, draw(kGoldCard, false, 0), 91060);

    // The copy must be taken after the gold draw and before the rune draw, since the rows of the
    // rune reply are then granted to it to work out what the save should hold.
    Player expected = player();
    const json reply = call(kSummon, draw(kRuneCard, true, 1));
    // The multi costs 1000: all 200 premium runes go first, then 800 of the 900 others, which
    // leaves 100.
    EXPECT_EQ(reply["data"][0]["runeY"], 0);
    EXPECT_EQ(reply["data"][0]["runeM"], 100);
    ASSERT_EQ(reply["result"].size(), 11u);
    for (const json& row : reply["result"])
        grant(server->catalogue(), expected, {row["gType"], row["gIdx"], row["gAmount"]});
    // The souls in `getEpic` come on top of the rows in `result`, so they are granted separately.
    grant(server->catalogue(), expected, {RewardType::kItem, kEpicSoul, reply["data"][0]["getEpic"]});
    EXPECT_EQ(player().items, expected.items);
    EXPECT_EQ(player().units.size(), expected.units.size());
    expectRefused(kSummon, draw(kRuneCard, true, 0), 91059);
    expectRefused(kSummon, {{"sIdx", kRuneCard}, {"order", 2}, {"type", 0}}, 91153);
    expectRefused(kSummon, draw(99, false, 0), 91150);
}

TEST_F(SummonTest, ALimitedCardGivesWayToTheNext) {
    const json card = rowWith(call("0700_summon.php")["summon"], "kind", 10);
    expectRefused(kSummon, draw(card["idx"], false, kFree), 91152);
    // The card can still be bought in its last second. One second later another card of the same
    // kind has its place, and the old id gets a code of its own, not the one for an unknown card.
    advance(card["lTime"].get<int>() - 1);
    EXPECT_EQ(code(kSummon, draw(card["idx"], false, 0)), 0);
    advance(1);
    EXPECT_NE(rowWith(call("0700_summon.php")["summon"], "kind", 10)["idx"], card["idx"]);
    expectRefused(kSummon, draw(card["idx"], false, 0), 91151);
}

TEST_F(SummonTest, DrawsFollowTheRatesOnShow) {
    const Offers offers =
        Offers::load(catalogueFolder(), server->catalogue(), server->campaign(), server->lobby());
    for (const SummonCard& card : offers.summons) {
        // Rates are in parts per million, so the lines of a card must add up to exactly 1,000,000.
        const auto add = [](int sum, const DropTable::Line& line) { return sum + line.perMillion; };
        EXPECT_EQ(std::accumulate(card.drops.lines.begin(), card.drops.lines.end(), 0, add), 1'000'000)
            << card.id;
    }

    constexpr int kDraws = 100'000;
    Random random(1);
    std::map<int, int> drawn;
    // Draws straight from the drop table, which spares 100,000 requests and any cost to the
    // player.
    for (int time = 0; time < kDraws; ++time) ++drawn[offers.summons.at(kRuneCard).drops.draw(random).id];
    const json rates = call("0730_summon_list.php", {{"sIdx", kRuneCard}})["summon"];
    // Equal sizes mean that no id was drawn beyond those on show. A line on show that was never
    // drawn also fails below, where its count is 0.
    EXPECT_EQ(rates.size(), drawn.size());
    for (const json& line : rates) {
        const double expected = line["per"].get<double>() * kDraws / 1e6;
        // Allows an eighth either way: a line of 20,000 per million is expected 2000 times in
        // 100,000 draws and may come 250 off.
        EXPECT_NEAR(drawn[line["idx"]], expected, expected / 8) << line;
    }
}

TEST_F(SummonTest, AHeroIsRecruitedOnceAndOnlyAsTheCatalogueOffers) {
    const char* const recruit = "0721_summon_hero_get.php";
    const auto hero = [](int id, int order) { return Form{{"hIdx", id}, {"order", order}}; };
    const json heroes = call("0720_summon_hero.php")["hero"];
    const auto fromStage =
        std::ranges::find_if(heroes, [](const json& row) { return row["bGetStage"] >= 1; });
    // Must stop the test when no such hero is listed, because the iterator is dereferenced below.
    ASSERT_NE(fromStage, heroes.end());
    // With this many runes in hand, the refusals that follow do not come from the price.
    setWallet(0, 99'999, 0);
    expectRefused(recruit, hero((*fromStage)["idx"], 2), 91156);
    expectRefused(recruit, hero(5001, 2), 91156);
    expectRefused(recruit, hero(4403, 4), 91064);

    const json offer = rowWith(heroes, "idx", 4403);
    expectRefused(recruit, hero(4403, 0), 91157);
    EXPECT_EQ(code(recruit, hero(4403, 2)), 0);
    EXPECT_EQ(player().wallet.runes, 99'999 - offer["nRune"].get<int>());
    EXPECT_EQ(rowWith(call("0720_summon_hero.php")["hero"], "idx", 4403)["bHave"], 1);
    EXPECT_EQ(rowWith(call("0500_unit.php")["unit"], "mHero", 4403)["solName"], offer["solName"]);
    expectRefused(recruit, hero(4403, 2), 91155);
}

Form items(int item, int count) {
    return {{"iIdx", item}, {"iCnt", count}};
}

// Fills in all 30 fields, `eIdx0` to `eIdx29`, with kNone in the slots that the map leaves out.
Form basket(const std::map<int, int>& pieceBySlot) {
    Form form;
    for (int slot = 0; slot < 30; ++slot)
        form.set({"eIdx" + std::to_string(slot), pieceBySlot.contains(slot) ? pieceBySlot.at(slot) : kNone});
    return form;
}

TEST_F(StorageTest, UsingAnItemGivesWhatItPromises) {
    const auto use = [&](int item) {
        give({RewardType::kItem, item});
        // Counted after the gift, so the use must bring the stack back to what it was before it.
        const int before = held(item);
        json reply = call("0801_item_use.php", items(item, 1));
        EXPECT_EQ(held(item), before - 1);
        return reply;
    };
    call("0800_item.php");
    // One snapshot serves all the uses, because each item is compared on a different part of the
    // player: gold, then stamina, then equipment.
    const Player before = player();
    EXPECT_EQ(use(51)["data"][0]["gold"], before.wallet.gold + 1000);
    EXPECT_EQ(use(52)["data"][0]["stamina"], before.wallet.stamina.amount + 30);
    EXPECT_EQ(use(53)["code"]["val"], 1);
    EXPECT_LT(server->catalogue().equipment.at(player().equipment.rbegin()->second.kind).slot(), 2);
    EXPECT_EQ(player().equipment.size(), before.equipment.size() + 1);
    use(55);
    EXPECT_EQ(call("0700_summon.php")["data"][0]["s2Cnt"], 2);
    expectRefused("0801_item_use.php", items(56, 1), 91158);
}

TEST_F(StorageTest, OnlyWhatIsHeldCanBeUsedOrSold) {
    for (const char* endpoint : {"0801_item_use.php", "0802_item_sell.php"}) {
        expectRefused(endpoint, items(51, 0), 91163);
        expectRefused(endpoint, items(51, -1), 91163);
        expectRefused(endpoint, items(51, held(51) + 1), 91162);
        expectRefused(endpoint, items(kOathRing, 1), 91109);
    }
    const json list = call("0800_item.php");
    const json coins = rowWith(list["item"], "iIdx", 56);
    // The percentage is taken from one coin's price and rounded down before it is multiplied. At
    // 50 percent, three coins of 25 gold bring 12 each, 36 in all, not 37.
    const int worth = list["data"][0]["sell"].get<int>() * coins["gold"].get<int>() / 100 * held(56);
    const int before = gold();
    EXPECT_EQ(call("0802_item_sell.php", items(coins["idx"], coins["cnt"]))["code"]["val"], worth);
    EXPECT_EQ(gold(), before + worth);
    // Selling the whole stack takes its row out of the list.
    EXPECT_EQ(call("0800_item.php")["item"].size(), list["item"].size() - 1);
}

TEST_F(StorageTest, EquipmentIsSoldAllOrNothing) {
    const char* const sell = "0811_equip_sell.php";
    const json list = call("0810_equip.php")["equip"];
    const int worn = list[0]["idx"], first = list[1]["idx"], second = list[2]["idx"];
    edit([&](Player& saved) { saved.equipment[worn].wearer = kPlayerHero; });
    // `first` could be sold by itself but stands beside a worn piece here, and twice in the next
    // basket. That it still sells below shows that neither refusal sold part of its basket.
    expectRefused(sell, basket({{0, first}, {1, worn}}), 91140);
    expectRefused(sell, basket({{0, first}, {1, first}}), 91138);
    expectRefused(sell, basket({}), 91163);

    const int before = gold();
    // Uses the first and the last slot, so the empty ones between them must be skipped and not end
    // the basket.
    EXPECT_EQ(call(sell, basket({{0, first}, {29, second}}))["code"]["val"], 240);
    EXPECT_EQ(gold(), before + 240);
    EXPECT_EQ(call("0810_equip.php")["equip"].size(), list.size() - 2);
}

TEST_F(StorageTest, AFullArmouryRefusesWhatCouldAddToIt) {
    give({RewardType::kItem, 54});
    call("0600_shop.php");
    fillArmoury();
    expectRefused("0801_item_use.php", items(54, 1), 91160);
    expectRefused(kBuy, order(kEquipmentShelf, 1), 91160);
    // A full armoury stops this card but not the rune card, so the check depends on the card and
    // does not block summons as a whole.
    expectRefused(kSummon, draw(kGoldCard, false, kFree), 91160);
    EXPECT_EQ(code(kSummon, draw(kRuneCard, false, kFree)), 0);
}

TEST_F(StorageTest, ChestsOpenOnlyWhenTheArmouryHasRoomForEveryOne) {
    // A chest of this kind gives one piece. If 188 fit, then 189 are refused and 188 fill the
    // armoury to its limit. The chests left at the end show that the refused orders used none.
    const int room = server->catalogue().limits.maxEquipment - static_cast<int>(player().equipment.size());
    give({RewardType::kItem, 53, 999'999'999});
    expectRefused("0801_item_use.php", items(53, 999'999'999), 91160);
    expectRefused("0801_item_use.php", items(53, room + 1), 91160);
    EXPECT_EQ(code("0801_item_use.php", items(53, room)), 0);
    EXPECT_EQ(held(53), 999'999'999 - room);
    EXPECT_EQ(player().equipment.size(), server->catalogue().limits.maxEquipment);
}

constexpr const char* kClaim = "1010_quest_complete.php";
constexpr int kDailySummon = 40, kWeeklyLogins = 110, kFirstStage = 210, kFirstBeacon = 220;
constexpr int kFirstSummon = 410, kThirdSummon = 411;

TEST_F(QuestTest, AChainIsClaimedInOrderAndOnce) {
    expectRefused(kClaim, {{"qIdx", kFirstSummon}}, 91174);
    expectRefused(kClaim, {{"qIdx", 9}}, 91173);
    // The multi makes all three summons at once. The quest for the third is still refused, because
    // the first in the chain is unclaimed; once that is claimed, the third passes without another
    // summon.
    EXPECT_EQ(code(kSummon, draw(kGoldCard, true, kFree)), 0);
    expectRefused(kClaim, {{"qIdx", kThirdSummon}}, 91174);

    const int before = gold();
    const json shown = rowWith(call("1000_quest.php")["quest"], "idx", kFirstSummon);
    // State 1 is done and waiting to be claimed, and state 2, checked after the restart, is
    // claimed.
    EXPECT_EQ(shown["state"], 1);
    EXPECT_EQ(call(kClaim, {{"qIdx", kFirstSummon}})["data"][0]["gold"],
              before + shown["gAmount1"].get<int>());
    EXPECT_EQ(code(kClaim, {{"qIdx", kThirdSummon}}), 0);
    EXPECT_TRUE(player().heroes.contains(3201));

    restart();
    // Unlike a daily or weekly quest, a claimed chain quest stays claimed however many days pass.
    advance(30 * kDay);
    EXPECT_EQ(rowWith(call("1000_quest.php")["quest"], "idx", kFirstSummon)["state"], 2);
    expectRefused(kClaim, {{"qIdx", kFirstSummon}}, 91175);
}

TEST_F(QuestTest, DailyAndWeeklyQuestsCountOnlyTheirOwnPeriod) {
    const auto quest = [&](int id) { return rowWith(call("1000_quest.php")["quest"], "idx", id); };
    // The clock also moves after the third pass, so the loop ends on the fourth day.
    for (int day = 1; day <= 3; ++day, advance(kDay)) {
        EXPECT_EQ(quest(kDailySummon)["aNow"], 0);
        EXPECT_EQ(code(kSummon, draw(kGoldCard, true, kFree)), 0);
        EXPECT_EQ(code(kClaim, {{"qIdx", kDailySummon}}), 0);
        expectRefused(kClaim, {{"qIdx", kDailySummon}}, 91175);
        // The count already includes today, so a day's first requests are enough to count its
        // login.
        EXPECT_EQ(quest(kWeeklyLogins)["aNow"], day);
    }
    EXPECT_EQ(code(kClaim, {{"qIdx", kWeeklyLogins}}), 0);
    // From the fourth day this reaches the eighth, a full week after the first. The count of 1 is
    // the login of the new day alone.
    advance(4 * kDay);
    EXPECT_EQ(quest(kWeeklyLogins)["aNow"], 1);
    EXPECT_EQ(quest(kWeeklyLogins)["state"], 0);
}

TEST_F(QuestTest, TheLobbyMarksAQuestThatWaits) {
    const auto marked = [&] {
        // Searches the whole reply for the mark, wherever it stands. It relies on dump() writing
        // no spaces.
        return call("0400_main.php").dump().find("\"bAchieveQuest\":1") != std::string::npos;
    };
    // The copy keeps the list alive for the loop; a reference into the reply would outlive the
    // temporary it points to. Claiming what already waits makes the lobby start unmarked.
    for (const json& quest : json(call("1000_quest.php")["quest"]))
        if (quest["state"] == 1) call(kClaim, {{"qIdx", quest["idx"].get<int>()}});
    EXPECT_FALSE(marked());

    // A try without a win completes nothing, so the mark must appear only with the win set below.
    edit([](Player& saved) { saved.stages[1] = {.tries = 1}; });
    EXPECT_FALSE(marked());
    edit([](Player& saved) { saved.stages[1].wins = 1; });
    EXPECT_TRUE(marked());
    EXPECT_EQ(code(kClaim, {{"qIdx", kFirstStage}}), 0);
    expectRefused(kClaim, {{"qIdx", kFirstBeacon}}, 91174);
    edit([](Player& saved) { saved.stages[8].wins = 1; });
    EXPECT_EQ(code(kClaim, {{"qIdx", kFirstBeacon}}), 0);
}

}  // namespace
}  // namespace sixfold::server
