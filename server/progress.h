#pragma once

#include "server/campaign.h"
#include "server/request.h"

namespace sixfold::server {

// What the stage map and the end of a battle both report: the wallet, the passes, how far the player has
// come, and which tutorials are due.
Row progressRow(const Request& request);

// A stage's enemy as a player of its own, so that its units and heroes are rated and described like anyone's.
// The client tells the sides apart by hero id, so these are below -1; unit ids follow the army's order.
Player enemyOf(const Stage& stage);

}  // namespace sixfold::server
