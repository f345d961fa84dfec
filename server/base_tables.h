#pragma once

#include "server/catalogue.h"
#include "server/reply.h"

namespace sixfold::server {

// Adds the tables that the client keeps for its whole run to a login reply.
void addBaseTables(Reply& reply, const Catalogue& catalogue);

}  // namespace sixfold::server
