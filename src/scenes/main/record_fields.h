#pragma once

#include "core/player_record.h"
#include "core/reply.h"

// The parts of the player's record that the lobby's replies carry.
namespace sixfold::main {

/// The wallet and the stamina.
Fields<mainstr> purseFields();
/// Those, and the terms of the next stamina purchase.
Fields<mainstr> staminaFields();
Fields<mainstr> mainHeroFields();

/// A whole record from a lobby load. What only the stage map knows is left at 0.
mainstr readPlayerRecord(const Reply& row);

}  // namespace sixfold::main
