#pragma once

#include "core/battle_records.h"

// The armies of the two battles that need no server.

namespace sixfold::battle {

// Six units a side, of every type.
HandOver setTest();
// A new player's first fight: one unit a side, and reserves that the script brings in.
HandOver setTutorial();

}  // namespace sixfold::battle
