#pragma once

#include <algorithm>

#include "server/catalogue.h"
#include "server/player.h"
#include "server/reward.h"

namespace sixfold::server {

// What a catalogue update sets aside (see settleRecord()), and the places that it keeps while it waits.

// Whether the catalogue has what `reward` names.
bool catalogueHas(const Catalogue& catalogue, const Reward& reward);

// Sets aside, in `player.setAside`, what the catalogue lacks, once the record has been checked against the
// model, and settles what the catalogue has changed. Throws RecordDamage for a worn skin that is not owned.
void setAsideWhatIsLacking(const Catalogue& catalogue, Player& player);

// Whether `holds` is true of a unit in play or set aside: a set-aside unit keeps its heroes' places.
template <typename Holds>
bool anyUnit(const Player& player, Holds holds) {
    const auto test = [&](const auto& entry) { return holds(entry.second); };
    return std::ranges::any_of(player.units, test) || std::ranges::any_of(player.setAside.units, test);
}

}  // namespace sixfold::server
