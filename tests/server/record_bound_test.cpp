#include <gmock/gmock.h>

#include "server/held_for_you.h"
#include "server/wallet.h"
#include "tests/server/stored_record.h"

namespace sixfold::server {
namespace {

constexpr int kPostBoxFull = 91055;
constexpr int kCouponAccepted = 91081;
const Form kCoupon{{"coupon", "SIXBANNERS"}};
const Form kFirstStage{{"sIdx", 1}};

// Adds letters of one gold each, with `text` in each, of a kind that takes nothing more.
void fillBox(Player& player, std::size_t letters, const std::string& text = "") {
    for (std::size_t letter = 0; letter < letters; ++letter) {
        const int id = player.newSerial();
        player.posts[id] = {
            .id = id, .type = 0, .code = 0, .text = text, .attachments = {{RewardType::kGold, 0, 1}}};
    }
}

// The end of the battle that the four starting units began, won.
Form wonBattle() {
    Form form{{"sIdx", 1}, {"win", 1}};
    for (int place = 0; place < 4; ++place) {
        form.set({"uIdx" + std::to_string(place), place + 1});
        form.set({"uState" + std::to_string(place), 4});
    }
    return form;
}

// What a player asks for that would add letters to a full box is refused with nothing changed, and may be
// asked for again once a letter is received. A battle begun before the box filled is won whole, and what it
// cannot hold waits past the cap; receiving works all along.
TEST_F(StoredRecordTest, AFullPostBoxRefusesWhatWouldAddToItAndStillGivesWhatItHolds) {
    edit([](Player& player) { fillBox(player, kMostLetters - 1 - player.posts.size()); });
    EXPECT_EQ(code("0910_play_start.php", kFirstStage), 0);
    edit([](Player& player) {
        fillBox(player, 1);
        player.wallet.gold = kMostHeld;
    });
    const std::string full = stored();
    EXPECT_EQ(code("0910_play_start.php", kFirstStage), kPostBoxFull);
    EXPECT_EQ(code("1010_quest_complete.php", {{"qIdx", 10}}), kPostBoxFull);
    EXPECT_EQ(code("0430_main_coupon.php", kCoupon), kPostBoxFull);
    EXPECT_EQ(stored(), full);

    EXPECT_EQ(code("0920_play_end.php", wonBattle()), 0);
    const Player won = player();
    EXPECT_EQ(won.stages.at(1).wins, 1);
    EXPECT_EQ(won.posts.size(), kMostLetters + 1) << "the win's gold waits in a letter of its own";

    edit([](Player& player) { player.wallet.gold = 0; });
    const int first = player().posts.begin()->first;
    EXPECT_EQ(code("0411_main_post_receive.php", {{"pIdx", first}}), 0);
    EXPECT_EQ(code("0412_main_post_receive_all.php"), 0);
    EXPECT_TRUE(player().posts.empty());
    EXPECT_EQ(code("0910_play_start.php", kFirstStage), 0);
}

// A claim is refused at a full box only for what it would add to it: one that the player can hold is given.
TEST_F(StoredRecordTest, AClaimThatCanBeHeldIsGivenThoughTheBoxIsFull) {
    edit([](Player& player) { fillBox(player, kMostLetters - player.posts.size()); });
    const int gold = player().wallet.gold;
    EXPECT_EQ(code("1010_quest_complete.php", {{"qIdx", 10}}), 0);
    EXPECT_GT(player().wallet.gold, gold);
    EXPECT_EQ(player().posts.size(), kMostLetters);
}

// Whatever takes a record past what its reader takes is refused before it is saved, and the record stays
// readable, so its player can receive letters and go on.
TEST_F(StoredRecordTest, NoRequestSavesARecordPastTheBound) {
    // Few letters with long texts: the box is below its cap, and the record a coupon's letter short of the
    // bound.
    const std::string text(4000, 'x');
    edit([&](Player& player) { fillBox(player, (kLongestRecord - 100'000) / text.size(), text); });
    // The day's first request marks its start, and adds a few bytes.
    EXPECT_EQ(code("0500_unit.php"), 0);
    const std::size_t room = kLongestRecord - stored().size();
    edit([&](Player& player) { player.posts.rbegin()->second.text += std::string(room - 40, 'x'); });
    ASSERT_LE(stored().size(), kLongestRecord);

    const std::string before = stored();
    EXPECT_EQ(code("0430_main_coupon.php", kCoupon), kPostBoxFull);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(code("0500_unit.php"), 0);
    EXPECT_EQ(code("0411_main_post_receive.php", {{"pIdx", player().posts.rbegin()->first}}), 0);
    EXPECT_EQ(code("0430_main_coupon.php", kCoupon), kCouponAccepted);
    EXPECT_LE(stored().size(), kLongestRecord);
}

}  // namespace
}  // namespace sixfold::server
