#pragma once

#include "server/catalogue.h"
#include "server/player.h"
#include "server/reply.h"

namespace sixfold::server {

// The most pieces that one sale of many takes.
inline constexpr int kSaleSlots = 30;

// These two refuse the request when the player has no such piece, or no room for that many more.
Equipment& ownPiece(Player& player, int id);
void requireArmouryRoom(const Catalogue& catalogue, const Player& player, std::int64_t pieces);

// The id of the piece that the hero wears in the slot, or kNone.
int wornPiece(const Catalogue& catalogue, const Player& player, int heroId, int slot);
int salePrice(const Catalogue& catalogue, int fullPrice);

// "str", "wis", "dex" and "luk", each behind `prefix`.
Row attributeCells(const Attributes& attributes, const std::string& prefix = "");
// "img1", "img2" and their offsets.
Row pictureCells(const SkinDef& skin);
Row equipmentRow(const Catalogue& catalogue, const Player& player, const Equipment& piece);
// Fills the list "item" with every stack.
void addItemRows(Reply& reply, const Catalogue& catalogue, const Player& player);

}  // namespace sixfold::server
