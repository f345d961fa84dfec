// The "held for you" letters: what was earned and could not be held, gathered in as few letters as stay
// receivable whole. A letter shows at most five rewards, holds no more of a balance or a stack than can be
// held, and no more pieces than one sale of many makes room for.

#include "server/held_for_you.h"

#include <algorithm>

#include "server/belongings.h"
#include "server/refusal.h"
#include "server/rewards.h"
#include "server/set_aside.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kHeldForYou = 4;  // the letter's label and its body
// Only the newest held letters are looked at, so that keeping a reward costs the same however many full ones
// wait. Other letters are passed over, which costs no more than the box's own reading and saving. The letter
// that takes a reward becomes the newest, so the one being filled stays in reach.
constexpr int kLettersLookedAt = 8;
// A whole armoury's worth would wait until every piece, worn ones too, had gone; this many wait for one sale.
constexpr int kMostPieces = kSaleSlots;

bool isHeldForYou(const Post& post) {
    return post.type == kHeldForYou && post.code == kHeldForYou;
}

// A hero or a skin is given once whatever its amount, so each takes a slot of its own.
bool addsUp(RewardType type) {
    return type != RewardType::kHero && type != RewardType::kSkin;
}

std::vector<Reward>::const_iterator slotOfKind(const Post& letter, const Reward& reward) {
    return std::ranges::find_if(letter.attachments, [&](const Reward& held) {
        return addsUp(held.type) && held.type == reward.type && held.id == reward.id;
    });
}

std::int64_t piecesIn(const Post& letter) {
    std::int64_t pieces = 0;
    for (const Reward& held : letter.attachments)
        if (held.type == RewardType::kEquipment) pieces += held.amount;
    return pieces;
}

// How much of `reward` the letter can take: 0 when it has no room for any.
int roomFor(const Catalogue& catalogue, const Post& letter, const Reward& reward) {
    const auto slot = slotOfKind(letter, reward);
    const bool joinsSlot = addsUp(reward.type) && slot != letter.attachments.end();
    if (!joinsSlot && letter.attachments.size() >= kRewardSlots) return 0;
    if (!addsUp(reward.type)) return reward.amount;
    const std::int64_t room = reward.type == RewardType::kEquipment
                                  ? std::min(kMostPieces, catalogue.limits.maxEquipment) - piecesIn(letter)
                                  : kMostHeld - (joinsSlot ? slot->amount : 0);
    return static_cast<int>(std::clamp<std::int64_t>(room, 0, reward.amount));
}

void put(Post& letter, const Reward& reward) {
    const auto slot = slotOfKind(letter, reward);
    if (slot == letter.attachments.end()) {
        letter.attachments.push_back(reward);
    } else {
        letter.attachments[slot - letter.attachments.begin()].amount += reward.amount;
    }
}

// The newest waiting letter that already holds this kind and has room for more, or else the newest with a
// free slot; the end of the box for none.
std::map<int, Post>::iterator letterFor(const Catalogue& catalogue, Player& player, const Reward& reward) {
    auto withSlot = player.posts.end();
    int looked = 0;
    for (auto post = player.posts.rbegin(); post != player.posts.rend() && looked < kLettersLookedAt;
         ++post) {
        const Post& letter = post->second;
        // A letter that the catalogue cannot give whole waits for it, and takes nothing more meanwhile.
        if (!isHeldForYou(letter) || !isReceivable(catalogue, letter)) continue;
        ++looked;
        if (roomFor(catalogue, letter, reward) == 0) continue;
        if (slotOfKind(letter, reward) != letter.attachments.end()) return std::prev(post.base());
        if (withSlot == player.posts.end()) withSlot = std::prev(post.base());
    }
    return withSlot;
}

// The letter becomes the newest, dated by what it last took, so that the box stays in the order of its dates.
void renew(Player& player, std::map<int, Post>::iterator letter, Seconds now) {
    letter->second.sentAt = now;
    if (std::next(letter) == player.posts.end()) return;
    auto node = player.posts.extract(letter);
    node.key() = node.mapped().id = player.newSerial();
    player.posts.insert(std::move(node));
}

}  // namespace

bool isReceivable(const Catalogue& catalogue, const Post& letter) {
    return std::ranges::all_of(letter.attachments,
                               [&](const Reward& reward) { return catalogueHas(catalogue, reward); });
}

std::size_t receivableLetters(const Catalogue& catalogue, const Player& player) {
    return std::ranges::count_if(player.posts,
                                 [&](const auto& entry) { return isReceivable(catalogue, entry.second); });
}

void requireRoomForLetters(const Player& player) {
    require(player.posts.size() < kMostLetters, kPostBoxFull);
}

void requireNoLetterPastCap(std::size_t before, const Player& player) {
    require(before < kMostLetters || player.posts.size() <= before, kPostBoxFull);
}

void sendKept(const Catalogue& catalogue, Player& player, std::span<const Reward> kept, Seconds now) {
    for (Reward rest : kept) {
        // A reward larger than one letter may hold goes on in the next.
        while (rest.amount > 0) {
            auto letter = letterFor(catalogue, player, rest);
            if (letter == player.posts.end()) {
                const int id = player.newSerial();
                letter =
                    player.posts.emplace(id, Post{.id = id, .type = kHeldForYou, .code = kHeldForYou}).first;
            }
            const int taken = roomFor(catalogue, letter->second, rest);
            put(letter->second, {rest.type, rest.id, taken});
            rest.amount -= taken;
            renew(player, letter, now);
        }
    }
}

}  // namespace sixfold::server
