/*
 * Checks what happens when a gain meets one of two ceilings: `kMostHeld` for a balance, and the
 * catalogue's `maxEquipment` for the pieces in the armoury. A purchase, a sale, an item's use or a
 * letter that would pass one is refused whole, while what a win or a quest earned counts and waits
 * in a held-for-you letter. The tests edit the saved player to the brink of a ceiling, send a
 * request and read the player again; some instead call `sendKept` on a `Player` that no server
 * holds, to see how it packs and reuses letters.
 */
#include <functional>

#include "server/belongings.h"
#include "server/held_for_you.h"
#include "server/lobby.h"
#include "server/refusal.h"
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

    // Matches type, id and amount, and takes the lowest letter id; it throws on a miss, so a wrong
    // set-up cannot pass for a refused letter.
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
    // The reply code of a success, since the purchase answers 91057 where the others answer 0.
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
    // The sale of equipment is sent with thirty slots, eIdx0 to eIdx29. Its row names only slot 0,
    // and this form fills the others with `kNone`; the other endpoints are sent the same fields.
    for (int slot = 1; slot < 30; ++slot) sale.set({"eIdx" + std::to_string(slot), kNone});
    const Player start = player();
    for (Gain gain : gains) {
        SCOPED_TRACE(gain.what);
        gain.form.fillFrom(sale);
        const auto startAt = [&](std::int64_t balance) {
            edit([&](Player& saved) {
                saved = start;
                // Stocks what the rows spend, the same for each; the balance under test is set
                // last so that nothing here overwrites it.
                saved.wallet.runes = 30;
                saved.items[kManual] = 5;
                saved.items[kGoldSupplies] = 3;
                saved.items[kStaminaSupplies] = 2;
                gain.balance(saved) = static_cast<int>(balance);
            });
        };
        // For the purchase of 3000 this starts at 999,997,000, where the sum would be
        // 1,000,000,000, one past the cap. One gold less on the next try ends at exactly
        // 999,999,999.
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
    // Leaves room for 1 gold against a letter of 10,000: receiving all takes the other letter,
    // counts 1, and neither pays part of this one nor fails because of it.
    edit([](Player& saved) { saved.wallet.gold = kMostHeld - 1; });
    EXPECT_EQ(call("0412_main_post_receive_all.php")["data"][0]["getCnt"], 1);
    EXPECT_EQ(gold(), kMostHeld - 1);
    ASSERT_EQ(player().posts.size(), 1u);
    EXPECT_TRUE(player().posts.contains(withGold));
}

TEST_F(CapsTest, AQuestClaimedAtTheCapCountsAndWhatDoesNotFitWaitsInTheBox) {
    constexpr auto kClaim = "1010_quest_complete.php";
    const Reward reward{RewardType::kGold, 0, 500};
    // Leaves room for 499 of the 500. None of it is paid, the whole reward goes into the letter,
    // and the quest is still marked as claimed, as the refusal of the second claim shows.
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

TEST_F(CapsTest, WhatALetterCannotShowGoesInTheNext) {
    Player box;
    std::vector<Reward> kept;
    // Items that the catalogue has: a letter naming one it lacks waits unreceivable, and takes no more.
    for (int kind = 1; kind <= 7; ++kind)
        kept.push_back({RewardType::kItem, server->catalogue().items[kind - 1].id, kind});
    // Seven kinds are more than one letter's `kRewardSlots`. The amounts 1 to 7 differ, so the
    // comparison below also catches a reward that is lost, doubled or out of order.
    sendKept(server->catalogue(), box, kept, 0);
    ASSERT_EQ(box.posts.size(), 2u);
    std::vector<Reward> sent;
    for (const auto& [id, post] : box.posts) {
        EXPECT_LE(post.attachments.size(), kRewardSlots);
        sent.insert(sent.end(), post.attachments.begin(), post.attachments.end());
    }
    EXPECT_EQ(sent, kept);
    sendKept(server->catalogue(), box, {}, 0);
    EXPECT_EQ(box.posts.size(), 2u) << "nothing kept sends no letter";
}

constexpr int kArmouryFull = 91160;
constexpr int kHeldForYou = 4;
// The id of the letter that `pieceLetter` plants. That helper raises `lastSerial` to at least
// this, so that a serial given out afterwards cannot be the same.
constexpr int kPieceLetter = 900'000;

// A path by which a piece reaches the player, made ready on a saved player with room for its piece.
struct PiecePath {
    const char* what;
    const char* endpoint;
    Form form;
    std::function<void(Player&)> prepare;
    int piece;          // its kind; kAnyPiece when it is drawn, and kNone when the draw may give no piece
    int whenFull;       // the reply while the armoury is full; unless `kept`, nothing changes
    bool kept = false;  // earned: the piece waits in a held-for-you letter and the rest is given
    int goldWon = 0;
};

constexpr int kAnyPiece = 0;

int piecesOf(const Player& player, int kind) {
    return static_cast<int>(std::ranges::count_if(
        player.equipment, [&](const auto& piece) { return kind == kAnyPiece || piece.second.kind == kind; }));
}

TEST_F(CapsTest, APieceThatMeetsAFullArmouryIsKeptOrWaitsOrRefusedButNeverSold) {
    const Catalogue& catalogue = server->catalogue();
    const int today = static_cast<int>(now / kDay);
    const auto winUpTo = [](Player& saved, int last) {
        for (int stage = 1; stage <= last; ++stage) saved.stages[stage] = {1, 1, 1};
    };
    const auto pieceLetter = [&](Player& saved) {
        saved.lastSerial = std::max(saved.lastSerial, kPieceLetter);
        saved.posts = {{kPieceLetter,
                        {kPieceLetter, kHeldForYou, kHeldForYou, "", now, {{RewardType::kEquipment, 1005}}}}};
    };
    Form firstWinOfStage6{{"sIdx", 6}, {"win", 1}};
    for (int place = 0; place < 4; ++place) {
        firstWinOfStage6.set({"uIdx" + std::to_string(place), place + 1});
        firstWinOfStage6.set({"uState" + std::to_string(place), 4});
    }
    // The win must raise the gold by just this sum even when its piece finds no room; more would
    // mean that the piece was sold.
    const int stage6Gold = rowWith(call("0900_play.php", {{"kind", 0}})["stage"], "idx", 6)["gold"];
    const PiecePath paths[] = {
        {"a first win's piece", "0920_play_end.php", firstWinOfStage6,
         [&](Player& saved) {
             winUpTo(saved, 5);
             // Puts the battle in progress straight into the record, in place of a start request,
             // so that the end is accepted.
             saved.battle = {6, {1, 2, 3, 4}};
         },
         1002, 0, true, stage6Gold},
        {"a quest's piece",
         "1010_quest_complete.php",
         {{"qIdx", 211}},
         [&](Player& saved) {
             winUpTo(saved, 4);
             saved.questClaims[210] = 0;
         },
         1002,
         0,
         true},
        {"a letter's piece",
         "0411_main_post_receive.php",
         {{"pIdx", kPieceLetter}},
         pieceLetter,
         1005,
         kArmouryFull},
        {"every letter's piece", "0412_main_post_receive_all.php", {}, pieceLetter, 1005, 0},
        {"an attendance day's piece",
         "0401_main_att.php",
         {{"attType", 1}},
         [&](Player& saved) {
             // Set so that today's claim is still due and is the one that gives piece 1083.
             saved.boards[1] = {3, today - 1};
         },
         1083,
         kArmouryFull},
        {"a shop shelf of pieces",
         "0610_shop_buy.php",
         {{"sIdx", 11}, {"sCnt", 1}},
         [](Player&) {},
         kAnyPiece,
         kArmouryFull},
        {"a chest", kUse, items(54, 1), [](Player& saved) { saved.items[54] = 1; }, kAnyPiece, kArmouryFull},
        {"a summon",
         "0710_summon_result.php",
         {{"sIdx", 1}, {"order", 0}, {"type", -1}},
         [](Player&) {},
         kNone,
         kArmouryFull},
    };
    call("0600_shop.php");
    const Player start = player();
    // Begins from `start` each time, lets the path prepare, and only then tops up the armoury, so
    // that pieces from either are counted. With a limit of 200, a `room` of 0 leaves 200 pieces
    // and one of 5 leaves 195.
    const auto startWith = [&](const PiecePath& path, int room) {
        edit([&](Player& saved) {
            saved = start;
            saved.wallet.gold = 100'000;
            saved.wallet.runes = 1000;
            path.prepare(saved);
            while (std::ssize(saved.equipment) < catalogue.limits.maxEquipment - room) {
                const int id = saved.newSerial();
                saved.equipment[id] = {.id = id, .kind = 1001};
            }
        });
        return player();
    };
    for (const PiecePath& path : paths) {
        SCOPED_TRACE(path.what);
        const Player full = startWith(path, 0);
        if (path.kept) {
            EXPECT_EQ(code(path.endpoint, path.form), path.whenFull);
            const Player after = player();
            EXPECT_EQ(after.equipment.size(), full.equipment.size());
            EXPECT_EQ(after.wallet.gold - full.wallet.gold, path.goldWon) << "no piece is sold";
            EXPECT_EQ(after.posts.size(), full.posts.size() + 1);
            const Post& letter = std::prev(after.posts.end())->second;
            EXPECT_EQ(letter.type, kHeldForYou);
            EXPECT_EQ(std::ranges::count(letter.attachments, Reward{RewardType::kEquipment, path.piece}), 1);
        } else {
            // For receiving every letter the expected code is 0: the request succeeds, yet the
            // letter stays and the player is unchanged.
            expectRefused(path.endpoint, path.form, path.whenFull);
        }
        // Five places rather than one, because a draw must find room for the most pieces it can
        // bring, not just for those it turns out to give.
        const Player roomy = startWith(path, 5);
        EXPECT_EQ(code(path.endpoint, path.form), 0);
        if (path.piece != kNone) {
            EXPECT_EQ(piecesOf(player(), path.piece), piecesOf(roomy, path.piece) + 1);
        }
    }

    // Calls `grant` directly, without an endpoint's own checks before it: on a full armoury it
    // must throw rather than grow past the limit.
    Player full = startWith(paths[0], 0);
    try {
        grant(catalogue, full, {RewardType::kEquipment, 1001});
        ADD_FAILURE() << "a gift past the armoury's size was given";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text, kArmouryFull);
    }
}

TEST_F(CapsTest, KeptRewardsJoinAWaitingLetterOfTheirKind) {
    Player box;
    deliver(box, {0, 0, {{RewardType::kGold, 0, 5}}}, 0);
    // Ten calls, a day apart, gather in one letter: 10 times 400 is 4000 gold and 10 times 2 is 20
    // items, dated by day 10.
    for (int win = 1; win <= 10; ++win)
        sendKept(server->catalogue(), box,
                 std::vector<Reward>{{RewardType::kGold, 0, 400}, {RewardType::kItem, 1, 2}}, win * kDay);
    ASSERT_EQ(box.posts.size(), 2u);
    EXPECT_EQ(box.posts.begin()->second.attachments.front().amount, 5)
        << "another kind of letter is left alone";
    const Post& held = box.posts.rbegin()->second;
    EXPECT_EQ(held.attachments,
              (std::vector<Reward>{{RewardType::kGold, 0, 4000}, {RewardType::kItem, 1, 20}}));
    EXPECT_EQ(held.sentAt, 10 * kDay) << "dated by what it last took";

    for (int other = 0; other < 8; ++other) deliver(box, {0, 0, {{RewardType::kGold, 0, 5}}}, 11 * kDay);
    sendKept(server->catalogue(), box, std::vector<Reward>{{RewardType::kItem, 1, 2}}, 12 * kDay);
    ASSERT_EQ(box.posts.size(), 10u) << "newer letters of other kinds do not hide a held one";
    // The held letter is last again although eight letters came after it, so adding to it also
    // gives it the newest id. The box stays at 10, so no second copy is left under the old one.
    EXPECT_EQ(box.posts.rbegin()->second.attachments.back(), (Reward{RewardType::kItem, 1, 22}));
}

TEST_F(CapsTest, EachGatheredLetterIsReceivedWholeOnceASaleHasMadeRoomAndTogetherTheyHoldAllThatWasKept) {
    const int armoury = server->catalogue().limits.maxEquipment;
    // The amounts force a spill: the two gold rewards add up to 2000 past the cap, item 1 to 7
    // past it, and the pieces, `kSaleSlots - 1` and 3, to 2 more than one sale can clear.
    const std::vector<Reward> kept{
        {RewardType::kGold, 0, kMostHeld - 1000},
        {RewardType::kGold, 0, 3000},
        {RewardType::kEquipment, 1001, kSaleSlots - 1},
        {RewardType::kEquipment, 1002, 3},
        {RewardType::kHero, 1000},
        {RewardType::kHero, 1000},
        {RewardType::kItem, 1, kMostHeld},
        {RewardType::kItem, 2},
        {RewardType::kItem, 3},
        {RewardType::kItem, 4},
        {RewardType::kItem, 11},
        {RewardType::kItem, 1, 7},
    };
    Player box;
    // Sent one at a time, so that the gathering is done across calls and not within one.
    for (const Reward& reward : kept) sendKept(server->catalogue(), box, std::span(&reward, 1), 0);

    std::map<std::pair<RewardType, int>, std::int64_t> sent, held;
    for (const Reward& reward : kept) sent[{reward.type, reward.id}] += reward.amount;
    const Player start = player();
    for (const auto& letter : box.posts) {
        SCOPED_TRACE(letter.first);
        EXPECT_LE(letter.second.attachments.size(), kRewardSlots);
        for (const Reward& reward : letter.second.attachments)
            held[{reward.type, reward.id}] += reward.amount;
        edit([&](Player& saved) {
            saved = start;
            saved.wallet.gold = 0;
            saved.items.clear();
            saved.posts = {letter};
            // Leaves room for `kSaleSlots` pieces, the most that one sale can free, and each
            // letter must be receivable within that.
            while (std::ssize(saved.equipment) < armoury - kSaleSlots) {
                const int piece = saved.newSerial();
                saved.equipment[piece] = {.id = piece, .kind = 1001};
            }
        });
        EXPECT_EQ(code("0411_main_post_receive.php", {{"pIdx", letter.first}}), 0);
    }
    EXPECT_EQ(held, sent);
    EXPECT_EQ(box.posts.size(), 3u)
        << "thirteen slots, once the full gold slot and the letter full of pieces have spilled over";
}

TEST_F(CapsTest, ThreeMillionGoldSuppliesPayWhatTheyAreWorthOrStayUnused) {
    edit([](Player& saved) {
        saved.wallet.gold = 0;
        saved.items[kGoldSupplies] = 3'000'000;
    });
    // At 1000 gold each, 3,000,000 supplies are worth 3,000,000,000, past an int's range; wrapped
    // to a negative sum, it would slip under the cap.
    expectRefused(kUse, items(kGoldSupplies, 3'000'000), kTooMuch);
    // 999,999 is the most that fits an empty purse: one more would make 1,000,000,000.
    EXPECT_EQ(call(kUse, items(kGoldSupplies, 999'999))["code"]["val"], 999'999'000);
    EXPECT_EQ(gold(), 999'999'000);
    EXPECT_EQ(itemCount(player(), kGoldSupplies), 2'000'001);
}

}  // namespace
}  // namespace sixfold::server
