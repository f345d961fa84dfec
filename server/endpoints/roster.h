#pragma once

#include <string_view>

#include "server/request.h"

namespace sixfold::server {

// The player's unit or hero that a field of the form names. Anything else refuses the request.
Unit& ownUnit(Request& request, std::string_view field);
Hero& ownHero(Request& request, std::string_view field);

}  // namespace sixfold::server
