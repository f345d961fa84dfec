#pragma once

#include <span>

#include "server/catalogue.h"
#include "server/player.h"
#include "server/reward.h"

namespace sixfold::server {

// Puts what was earned and could not be held (see grantOrKeep()) in the post box, where it waits until there
// is room for it. Each reward joins a "held for you" letter that is already waiting and has room for it, so
// that a player who keeps winning at a cap has a few letters rather than one a win.
void sendKept(const Catalogue& catalogue, Player& player, std::span<const Reward> kept, Seconds now);

}  // namespace sixfold::server
