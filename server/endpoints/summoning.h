#pragma once

#include "server/request.h"

namespace sixfold::server {

// The player's free summons of one pool, with those added that have come back by now.
Gauge& freeSummons(Request& request, int pool);

}  // namespace sixfold::server
