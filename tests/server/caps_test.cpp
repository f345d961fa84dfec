#include "server/belongings.h"
#include "server/rewards.h"
#include "server/wallet.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

using nlohmann::json;

constexpr int kTooMuch = 91161;
constexpr int kGoldSupplies = 51, kStaminaSupplies = 52, kManual = 1;
constexpr auto kUse = "0801_item_use.php";

Form items(int item, int count) {
    return {{"iIdx", item}, {"iCnt", count}};
}

class CapsTest : public ServerTest {
protected:
    int gold() { return player().wallet.gold; }

    int firstLetterWith(const Reward& attachment) {
        for (const auto& [id, post] : player().posts) {
            if (std::ranges::count(post.attachments, attachment) > 0) return id;
        }
        throw std::runtime_error("no such letter");
    }
};

// What a request gains, and the balance that takes it.
struct Gain {
    const char* what;
    const char* endpoint;
    Form form;
    int& (*balance)(Player&);
    int amount;
    int success = 0;
};

int& goldOf(Player& player) {
    return player.wallet.gold;
}

int& staminaOf(Player& player) {
    return player.wallet.stamina.amount;
}

TEST_F(CapsTest, AGainThatWouldPassTheCapIsRefusedWholeAndOneThatFitsIsPaidInFull) {
    const Catalogue& catalogue = server->catalogue();
    const auto [pieceId, piece] = *player().equipment.begin();
    const Gain gains[] = {
        {"a purchase", "0421_main_cShop_buy.php", {{"gIdx", 11}, {"bType", 0}}, goldOf, 3000, 91057},
        {"a sale of items", "0802_item_sell.php", items(kManual, 5), goldOf,
         salePrice(catalogue, catalogue.items.at(kManual).price) * 5},
        {"a sale of equipment", "0811_equip_sell.php", Form{{"eIdx0", pieceId}}, goldOf,
         salePrice(catalogue, catalogue.equipment.at(piece.kind).price)},
        {"using gold supplies", kUse, items(kGoldSupplies, 3), goldOf, 3000},
        {"using stamina supplies", kUse, items(kStaminaSupplies, 2), staminaOf, 60},
        {"an attendance reward", "0401_main_att.php", {{"attType", 0}}, goldOf, 2000},
        {"a letter",
         "0411_main_post_receive.php",
         {{"pIdx", firstLetterWith({RewardType::kGold, 0, 10000})}},
         goldOf,
         10000},
    };
    Form sale;
    for (int slot = 1; slot < 30; ++slot) sale.set({"eIdx" + std::to_string(slot), kNone});
    const Player start = player();
    for (Gain gain : gains) {
        SCOPED_TRACE(gain.what);
        gain.form.fillFrom(sale);
        const auto startAt = [&](std::int64_t balance) {
            edit([&](Player& saved) {
                saved = start;
                saved.wallet.runes = 30;
                saved.items[kManual] = 5;
                saved.items[kGoldSupplies] = 3;
                saved.items[kStaminaSupplies] = 2;
                gain.balance(saved) = static_cast<int>(balance);
            });
        };
        startAt(kMostHeld - gain.amount + 1);
        expectRefused(gain.endpoint, gain.form, kTooMuch);
        startAt(kMostHeld - gain.amount);
        EXPECT_EQ(code(gain.endpoint, gain.form), gain.success);
        Player paid = player();
        EXPECT_EQ(gain.balance(paid), kMostHeld);
    }
}

TEST_F(CapsTest, ALetterThatCannotBeReceivedWholeStaysInTheBox) {
    const int withGold = firstLetterWith({RewardType::kGold, 0, 10000});
    ASSERT_EQ(player().posts.size(), 2u);
    edit([](Player& saved) { saved.wallet.gold = kMostHeld - 1; });
    EXPECT_EQ(call("0412_main_post_receive_all.php")["data"][0]["getCnt"], 1);
    EXPECT_EQ(gold(), kMostHeld - 1);
    ASSERT_EQ(player().posts.size(), 1u);
    EXPECT_TRUE(player().posts.contains(withGold));
}

TEST_F(CapsTest, AQuestClaimedAtTheCapCountsAndWhatDoesNotFitWaitsInTheBox) {
    constexpr auto kClaim = "1010_quest_complete.php";
    const Reward reward{RewardType::kGold, 0, 500};
    edit([&](Player& saved) { saved.wallet.gold = kMostHeld - reward.amount + 1; });
    EXPECT_EQ(code(kClaim, {{"qIdx", 10}}), 0);
    EXPECT_EQ(gold(), kMostHeld - reward.amount + 1);
    expectRefused(kClaim, {{"qIdx", 10}}, 91175);

    const int letter = firstLetterWith(reward);
    EXPECT_EQ(player().posts.at(letter).attachments, std::vector{reward});
    expectRefused("0411_main_post_receive.php", {{"pIdx", letter}}, kTooMuch);
    edit([](Player& saved) { saved.wallet.gold = 0; });
    EXPECT_EQ(code("0411_main_post_receive.php", {{"pIdx", letter}}), 0);
    EXPECT_EQ(gold(), reward.amount);
}

TEST(KeptRewards, WhatALetterCannotShowGoesInTheNext) {
    Player player;
    std::vector<Reward> kept;
    for (int item = 1; item <= 7; ++item) kept.push_back({RewardType::kItem, item, item});
    sendKept(player, kept, 0);
    ASSERT_EQ(player.posts.size(), 2u);
    std::vector<Reward> sent;
    for (const auto& [id, post] : player.posts) {
        EXPECT_LE(post.attachments.size(), kRewardSlots);
        sent.insert(sent.end(), post.attachments.begin(), post.attachments.end());
    }
    EXPECT_EQ(sent, kept);
    sendKept(player, {}, 0);
    EXPECT_EQ(player.posts.size(), 2u) << "nothing kept sends no letter";
}

TEST_F(CapsTest, ThreeMillionGoldSuppliesPayWhatTheyAreWorthOrStayUnused) {
    edit([](Player& saved) {
        saved.wallet.gold = 0;
        saved.items[kGoldSupplies] = 3'000'000;
    });
    expectRefused(kUse, items(kGoldSupplies, 3'000'000), kTooMuch);
    EXPECT_EQ(call(kUse, items(kGoldSupplies, 999'999))["code"]["val"], 999'999'000);
    EXPECT_EQ(gold(), 999'999'000);
    EXPECT_EQ(itemCount(player(), kGoldSupplies), 2'000'001);
}

}  // namespace
}  // namespace sixfold::server
