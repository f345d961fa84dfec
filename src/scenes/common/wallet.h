#pragma once

#include <cstdint>
#include <string>

#include "core/player_record.h"
#include "core/reply.h"
#include "engine/node.h"

// The player's wealth on screen. Its layout pieces, in common/wallet:
//
//     <wallet-bar name="Top"/>                    "Gold", "RuneN" and "RuneY" across the top of the screen
//     <player-bar name="Top"/>                    the same with "Name" and "Stamina"
//     <scene-title name="Title" caption="90069"/> stands on the bar, beside a <back-button>
//     <counter name="FreePass" icon="3"/>         one more pill with "Img" and "Text"
//     <entry-cost name="Need"/>                   what a stage costs; see entry_cost.h

namespace sixfold {

/// The pictures of the sheet kWealthIcons.
namespace WEALTH_ICON {
constexpr int GOLD = 0, RUNE_M = 1, RUNE_Y = 2, FREE_PASS = 3, D1_PASS = 4, D2_PASS = 5, D3_PASS = 6,
              SKIN_TICKET = 7, RUNE_PRICE = 8, STAMINA = 9;
}

/// The currency of a price. Runes of both kinds count together.
namespace PRICE_TYPE {
constexpr int NOT_FOR_SALE = -1, GOLD = 0, RUNE = 1;
}

/// "runeY", "runeM" and "gold": `reply["data"][0].read(walletFields(), stores.mData)` is the patched record.
Fields<mainstr> walletFields();

std::int64_t runesHeld(const mainstr& player);

/// Writes a <wallet-bar> or a <player-bar>.
void showWallet(Node& bar, const mainstr& player);

/// "12 / 40", the first number in green when `full`.
std::string countAgainstCap(int count, int cap, bool full);
std::string staminaText(const mainstr& player);

}  // namespace sixfold
