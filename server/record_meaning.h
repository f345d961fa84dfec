#pragma once

#include "server/catalogue.h"
#include "server/faults.h"
#include "server/player.h"

namespace sixfold::server {

// The one model of a sound record: what play can make, whatever catalogue it was played under. Its ranges
// are the widest that any catalogue may declare (ranges.h), never the limits of the catalogue that it is
// now played under. Every id that one part names is held where it is named, every map's key is the id that
// its value repeats, every serial is unique and at most `lastSerial`, every moment is one that the
// arithmetic and the calendar hold, the counts that the client is shown are at least 0, and an open battle
// names at least one unit.
//
// It is checked twice: where a record is read (Accounts::load, through settleRecord()), and before every
// save (Accounts::save, through requireSound()), so that no request can write what the reader refuses.

// A record that no play could make. The message names the field's JSON pointer in the server's words:
// "field /heroes/3/1/skinNumber names skin 130001, which is not held".
class RecordDamage : public ServerFault {
public:
    using ServerFault::ServerFault;
};

// Checks `player` against the model, throwing RecordDamage, and settles it under `catalogue`. A record
// that names what an earlier catalogue had and this one lacks was sound when it was saved, so its player is
// not locked out:
//
// - a hero, a piece of equipment or an item stack whose id the catalogue lacks is set aside (see SetAside),
//   with a unit that such a hero leads or serves in, or whose soldier class is gone, and a piece that such a
//   hero wears. What is set aside still holds its places: its heroes still serve, its pieces still take room
//   in the armoury and its starters a place in the line-up. When the main hero is set aside, the first hero
//   still in play takes its place until the catalogue has it again;
// - a hero whose worn skin is gone is shown in its first, and keeps the skin it owned and wore; an injury
//   that is gone is over, and a second piece worn in one slot, once a kind has moved to another, is off,
//   each until the catalogue has it again, unless play has changed it meanwhile;
// - an open battle that names a unit set aside is given up, and a shop stock that names what the catalogue
//   lacks is dropped, to be filled anew: only that part is lost, never a player's own;
// - a letter that holds a reward the catalogue lacks waits in the box, unlisted, until it has it again;
// - stages, goods, quests, boards and owned skins are looked up from the catalogue's side, so play passes
//   over a record of one that is gone, and the record keeps it.
void settleRecord(const Catalogue& catalogue, Player& player);

// The same model, for the record as it is about to be saved: `whole`, with what was set aside back in its
// place, is read as the next request will read it. Throws RecordDamage.
void requireSound(const Catalogue& catalogue, Player whole);

// Puts what was set aside back where it came from, for the record to be saved whole.
void restoreSetAside(Player& player);

}  // namespace sixfold::server
