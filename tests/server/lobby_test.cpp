/*
 * Plays the lobby's requests against a test server and checks the replies, and in places the
 * player record behind them. In the fixture's terms, call gives a reply's JSON, code its result
 * code, edit sets up the player, and advance moves the clock, backwards too. The steps of a test
 * build on one another, since a claim or purchase made early decides what later requests are
 * answered.
 */
#include "server/lobby.h"

#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

constexpr auto kMain = "0400_main.php";
constexpr auto kAttend = "0401_main_att.php";
constexpr auto kBuyStamina = "0403_main_stamina_buy.php";
constexpr auto kBuy = "0421_main_cShop_buy.php";

// Each helper sends its request anew, so two reads in a row are two visits to the server and not
// two looks at one reply.
class LobbyTest : public ServerTest {
protected:
    nlohmann::json main() { return call(kMain)["main"][0]; }
    nlohmann::json event(int id) { return rowWith(call(kMain)["event"], "idx", id); }
    int buy(int goods, int option = 0) { return code(kBuy, {{"gIdx", goods}, {"bType", option}}); }
    int purchasesLeft(int goods) {
        return rowWith(call("0420_main_cShop.php")["data"], "idx", goods)["bCnt"];
    }
};

TEST_F(LobbyTest, TheDailyBoardOpensOnceADayAndStartsOverAtItsEnd) {
    const std::vector<Reward>& days = server->lobby().boards.front().days;
    // Runs one visit past the board's length, so the modulo brings the last one back to the first
    // day. The two days between visits show that a missed day does not cost the player their
    // place.
    for (std::size_t visit = 0; visit <= days.size(); ++visit) {
        const std::size_t today = visit % days.size();
        ASSERT_EQ(code(kMain), -1);
        EXPECT_EQ(main()["attDay"], today + 1);
        EXPECT_EQ(call(kAttend, {{"attType", 0}})["data"][0]["gAmount"], days[today].amount);
        EXPECT_EQ(code(kMain), 0);
        EXPECT_EQ(main()["attDay"], today + 1);
        expectRefused(kAttend, {{"attType", 0}}, 90182);
        advance(2 * kDay);
    }
    // The loop leaves the clock two days past the last claim, so this sets it one day before that
    // claim: turning the clock back must not open the board again.
    advance(-3 * kDay);
    expectRefused(kAttend, {{"attType", 0}}, 90182);
}

TEST_F(LobbyTest, TheEventBoardEndsAfterItsLastDay) {
    // The clock moves on after the seventh claim too, so the refusal below comes on a new day and
    // not from claiming twice in one.
    for (int day = 1; day <= 7; ++day, advance(kDay)) {
        EXPECT_EQ(event(2)["val1"], 1);
        EXPECT_EQ(event(2)["val2"], day);
        ASSERT_EQ(code(kAttend, {{"attType", 1}}), 0);
    }
    EXPECT_TRUE(player().heroes.contains(4102));
    EXPECT_ANY_THROW(event(2));
    expectRefused(kAttend, {{"attType", 1}}, 90182);
}

TEST_F(LobbyTest, StaminaRefillsInWholeStepsUpToItsCap) {
    const Seconds step = kStaminaRefill.step;
    edit([](Player& player) { player.wallet.stamina = {10, kStart}; });
    advance(2 * step + 30);
    EXPECT_EQ(main()["stamina"], 12);
    EXPECT_EQ(main()["stTime"], step - 30) << "asking must not lose the step under way";
    // With the clock behind the last refill, nothing is taken away and the wait is one whole step,
    // not a day and more.
    advance(-kDay);
    EXPECT_EQ(main()["stamina"], 12);
    EXPECT_EQ(main()["stTime"], step);
    advance(10 * kDay);
    EXPECT_EQ(main()["stamina"], kStaminaRefill.cap);
    EXPECT_EQ(main()["stTime"], 0);
    ASSERT_EQ(code(kBuyStamina, {{"bType", 0}}), 91057);
    advance(kDay);
    EXPECT_EQ(main()["stamina"], kStaminaRefill.cap + 60) << "bought stamina stays above the cap";
}

TEST_F(LobbyTest, StaminaCostsWhatWasShownUntilTheDaysPurchasesRunOut) {
    nlohmann::json terms = main();
    for (int purchase = 0; purchase < 5; ++purchase) {
        // Worked out before the purchase, because its reply replaces the terms with those of the
        // next one.
        const int runesAfter = terms["runeM"].get<int>() - terms["stBuyNeed"].get<int>();
        terms = call(kBuyStamina, {{"bType", 0}})["data"][0];
        EXPECT_EQ(terms["runeM"], runesAfter);
    }
    EXPECT_EQ(terms["stBuyType"], -1);
    expectRefused(kBuyStamina, {{"bType", 0}}, 91091);
    advance(kDay);
    EXPECT_EQ(code(kBuyStamina, {{"bType", 0}}), 91057);
}

TEST_F(LobbyTest, EveryHeroGetsATurnAsMainHero) {
    std::set<int> shown;
    // As many turns as heroes, and as many different heroes shown, means that none comes twice
    // before all have come.
    for (std::size_t turn = 0; turn < player().heroes.size(); ++turn) {
        ASSERT_EQ(code("0402_main_hero_change.php", {{"hIdx", main()["mHeroIdx"].get<int>()}}), 0);
        shown.insert(main()["mHeroIdx"].get<int>());
    }
    EXPECT_EQ(shown.size(), player().heroes.size());
}

TEST_F(LobbyTest, APostIsReceivedOnceAndAHeroOwnedBecomesSouls) {
    // Empties the box first, so that the letter delivered below is the first one listed.
    ASSERT_EQ(code("0412_main_post_receive_all.php"), 0);
    EXPECT_EQ(call("0412_main_post_receive_all.php")["data"][0]["getCnt"], 0);
    edit([](Player& player) {
        deliver(player, {0, 0, {{RewardType::kHero, 2101}, {RewardType::kGold, 0, 7}}}, kStart);
    });
    const int gold = player().wallet.gold;
    const int post = call("0410_main_post.php")["post"][0]["index"];

    const nlohmann::json received = call("0411_main_post_receive.php", {{"pIdx", post}})["data"][0];
    EXPECT_EQ(received["gType1"], 30);
    EXPECT_EQ(received["gState1"], 0);
    // The amount is the player's whole stock of that item after receipt, as gold below is the new
    // total.
    EXPECT_EQ(received["gAmount1"], player().items.at(received["gIdx1"]));
    EXPECT_EQ(received["gState2"], 1);
    EXPECT_EQ(received["gType3"], -1);
    EXPECT_EQ(received["gold"], gold + 7);
    EXPECT_EQ(received["post"], 0);
    expectRefused("0411_main_post_receive.php", {{"pIdx", post}}, 91054);
}

TEST_F(LobbyTest, ACouponIsGoodOnceForEachAccountHoweverItIsTyped) {
    expectRefused("0430_main_coupon.php", {{"coupon", "SEVENBANNERS"}}, 91076);
    EXPECT_EQ(call("0430_main_coupon.php", {{"coupon", "six banners"}})["data"][0]["post"], 3);
    expectRefused("0430_main_coupon.php", {{"coupon", "SIXBANNERS"}}, 91077);
    join("rival");
    EXPECT_EQ(code("0430_main_coupon.php", {{"coupon", "SIXBANNERS"}}), 91081);
}

TEST_F(LobbyTest, TheChosenRunesPayFirstAndTheOthersCoverTheRest) {
    // Goods 12 are 11,000 gold for 100 runes.
    const std::array<int, 5> cases[] = {{200, 30, 1, 130, 0}, {200, 30, 0, 100, 30}, {60, 40, 0, 0, 0}};
    for (const auto& row : cases) {
        edit([&](Player& player) { player.wallet = {.runes = row[0], .premiumRunes = row[1]}; });
        EXPECT_EQ(buy(12, row[2]), 91057);
        EXPECT_EQ(player().wallet.runes, row[3]);
        EXPECT_EQ(player().wallet.premiumRunes, row[4]);
        EXPECT_EQ(player().wallet.gold, 11'000);
    }
    // 60 and 39 make 99 runes, one short of the price even when both kinds are joined.
    edit([](Player& player) { player.wallet = {.gold = 999, .runes = 60, .premiumRunes = 39}; });
    expectRefused(kBuy, {{"gIdx", 12}, {"bType", 0}}, 91059);
    expectRefused(kBuy, {{"gIdx", 21}, {"bType", 0}}, 91060);
}

TEST_F(LobbyTest, LimitsHoldUntilTheirGoodsRenew) {
    edit([](Player& player) { player.wallet = {.gold = 100'000, .runes = 100'000}; });
    for (const int goods : {1, 2, 3, 21}) {
        // The count is read once, before the first purchase, so exactly the number shown is bought
        // and the next is refused for the limit, not for want of money.
        for (int left = purchasesLeft(goods); left > 0; --left)
            EXPECT_EQ(buy(goods), goods == 2 ? 91058 : 91057);
        expectRefused(kBuy, {{"gIdx", goods}, {"bType", 0}}, 91062);
    }
    EXPECT_EQ(call("0410_main_post.php")["post"].back()["gIdx1"], 3301) << "a hero comes by post";
    EXPECT_ANY_THROW(event(3)) << "a package with nothing left has no icon";
    advance(6 * kDay);
    EXPECT_EQ(purchasesLeft(21), 2);
    EXPECT_EQ(purchasesLeft(3), 0);
    advance(kDay);
    EXPECT_EQ(event(3)["val3"], 1);
    EXPECT_EQ(event(3)["val1"], 0);
}

}  // namespace
}  // namespace sixfold::server
