#pragma once

#include "server/player.h"
#include "server/ranges.h"
#include "server/reply.h"

namespace sixfold::server {

// A gauge gains one every `step` while it is below `cap`. Gifts and purchases may raise it above.
struct Refill {
    int cap;
    Seconds step;
};

inline constexpr Refill kStaminaRefill{120, 3 * kMinute};
inline constexpr Refill kPassRefill{3, 4 * kHour};

void refill(Gauge& gauge, const Refill& rule, Seconds now);
// Adds the stamina and passes that have come in by `now`.
void refill(Wallet& wallet, Seconds now);
// 0 for a full gauge.
Seconds untilRefill(const Gauge& gauge, const Refill& rule, Seconds now);

// Every gain goes through here: one that would take a balance or a count past kMostHeld refuses the request
// whole, since a gain cut at the cap would take the price and give less than was paid for.
void gain(int& balance, std::int64_t amount);

// The values are the price type codes of the wire.
enum class Currency { kGold = 0, kRunes = 1 };

inline constexpr int kBought = 91057;

// Each of these refuses the request when the player is short.
void payGold(Player& player, std::int64_t price);
// The kind of rune that was chosen pays first and the other covers the rest.
void payRunes(Player& player, std::int64_t price, bool premiumFirst = false);
// `option` is the payment option of the buy pop-ups: 1 puts premium runes first, 0 does not.
void pay(Player& player, Currency currency, std::int64_t price, int option = 0);
void takeItem(Player& player, int item, int count);

int itemCount(const Player& player, int item);

// "runeY", "runeM", "gold" and "stamina".
Row walletRow(const Player& player);
// The free passes, and each dungeon's passes with their cap and refill time.
Row passCells(const Wallet& wallet, Seconds now);

}  // namespace sixfold::server
