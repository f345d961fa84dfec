#pragma once

#include <span>

#include "server/catalogue.h"
#include "server/player.h"
#include "server/reward.h"

namespace sixfold::server {

// Whether the catalogue has everything that a letter holds. One that it lacks waits in the box, unlisted,
// for a catalogue that has it again.
bool isReceivable(const Catalogue& catalogue, const Post& letter);
// The letters that are listed: those that are receivable.
std::size_t receivableLetters(const Catalogue& catalogue, const Player& player);

// Puts what was earned and could not be held (see grantOrKeep()) in the post box, where it waits until there
// is room for it. Each reward joins a "held for you" letter that is already waiting and has room for it, so
// that a player who keeps winning at a cap has a few letters rather than one a win.
void sendKept(const Catalogue& catalogue, Player& player, std::span<const Reward> kept, Seconds now);

// The post box holds at most this many letters from what a player asks for: a battle's start, a quest's
// claim, a coupon, goods that come by post. Each is refused when it would add a letter to a full box, with
// nothing changed, and may be asked for again once letters are received. What a fight or a claim has won is
// never refused, so one battle's end and one claim may take the box past the cap: player_json.cpp works out
// that the record's bound leaves room for them.
inline constexpr std::size_t kMostLetters = 5'000;
inline constexpr int kPostBoxFull = 91055;

// The record's bound leaves room for the cap, and is kept by Accounts::save(), with a text of its own
// (kRecordFull), since a box below its cap may still meet it when the rest of the record has grown.

// Before what is sure to send letters, as a coupon or goods that come by post, or whose letters cannot be
// refused later, as a battle's start.
void requireRoomForLetters(const Player& player);
// After what may send letters, such as a claim: refused only when the box held `before`, a full box, and has
// grown. A claim that the player can hold whole, or that joins a letter already waiting, is given.
void requireNoLetterPastCap(std::size_t before, const Player& player);

}  // namespace sixfold::server
