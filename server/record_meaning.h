#pragma once

#include "server/catalogue.h"
#include "server/player.h"

namespace sixfold::server {

// What a stored record means, checked against the catalogue that it is now played under, once its numbers
// have been read. A record that no play could have made is damaged: settleRecord() throws, naming the field's
// JSON pointer, and the request is refused with the record left as it was. A record that names what an
// earlier catalogue had and this one lacks was sound when it was saved, so its player is not locked out:
//
// - a hero, a piece of equipment or an item stack whose id the catalogue lacks is set aside (see SetAside),
//   with a unit that such a hero leads or serves in, or whose soldier class is gone, and a piece that such a
//   hero wears. When the main hero is set aside, the first hero still in play takes its place;
// - a hero whose worn skin is gone wears its first, and keeps the skin it owned;
// - a letter that holds a reward the catalogue lacks waits in the box, unlisted, until it has it again;
// - stages, goods, quests and owned skins are looked up from the catalogue's side, so play passes over a
//   record of one that is gone, and the record keeps it.
void settleRecord(const Catalogue& catalogue, Player& player);

// Whether the catalogue has everything that a letter holds.
bool isReceivable(const Catalogue& catalogue, const Post& letter);
// The letters that are listed: those that are receivable.
std::size_t receivableLetters(const Catalogue& catalogue, const Player& player);

// Puts what was set aside back where it came from, for the record to be saved whole.
void restoreSetAside(Player& player);

}  // namespace sixfold::server
