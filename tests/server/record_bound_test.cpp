#include <gmock/gmock.h>

#include "server/accounts.h"
#include "server/held_for_you.h"
#include "server/wallet.h"
#include "tests/server/stored_record.h"

namespace sixfold::server {
namespace {

constexpr int kPostBoxFull = 91055;
const Form kCoupon{{"coupon", "SIXBANNERS"}};
const Form kFirstStage{{"sIdx", 1}};

// Adds letters of one gold each, or of `reward`, of a kind that takes nothing more.
void fillBox(Player& player, std::size_t letters, Reward reward = {RewardType::kGold, 0, 1}) {
    for (std::size_t letter = 0; letter < letters; ++letter) {
        const int id = player.newSerial();
        player.posts[id] = {.id = id, .type = 0, .code = 0, .attachments = {reward}};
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

// Whatever takes a record past what its reader takes is refused before it is saved, with a text of its own,
// and the record stays readable, so its player can receive letters and go on.
TEST_F(StoredRecordTest, NoRequestSavesARecordPastTheBound) {
    // Past the box's cap, where only a battle's end may still add a letter, the letters take the record to a
    // few bytes short of the bound: less than the letter in which the battle's gold, which cannot be held,
    // would wait.
    EXPECT_EQ(code("0910_play_start.php", kFirstStage), 0);
    damage([](Player& player) {
        player.wallet.gold = static_cast<int>(kMostHeld);
        const Reward stamina{RewardType::kStamina, 0, 1};
        const std::size_t empty = toJson(player).size();
        fillBox(player, 1, stamina);
        const std::size_t first = toJson(player).size();
        // Later letters have longer serials.
        fillBox(player, (kLongestRecord - empty) / (first - empty) * 9 / 10, stamina);
        const std::size_t most = toJson(player).size();
        fillBox(player, 1, stamina);
        const std::size_t letter = toJson(player).size() - most;
        fillBox(player, (kLongestRecord - most) / letter - 2, stamina);
        std::size_t room = kLongestRecord - toJson(player).size() - 30;
        for (auto post = player.posts.begin(); room > 0; ++post) {
            const std::size_t added = std::min<std::size_t>(room, 60);
            post->second.text.append(added, 'x');
            room -= added;
        }
    });
    ASSERT_LE(stored().size(), kLongestRecord);
    const Player full = playerFromJson(stored());
    ASSERT_GT(full.posts.size(), kMostLetters);

    const std::string before = stored();
    EXPECT_EQ(code("0920_play_end.php", wonBattle()), kRecordFull);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(code("0500_unit.php"), 0);
    // Room for the battle's gold and what it drops.
    auto letter = full.posts.rbegin();
    for (int received = 0; received < 10; ++received, ++letter)
        EXPECT_EQ(code("0411_main_post_receive.php", {{"pIdx", letter->first}}), 0);
    EXPECT_EQ(code("0920_play_end.php", wonBattle()), 0);
    EXPECT_LE(stored().size(), kLongestRecord);
}

}  // namespace
}  // namespace sixfold::server
