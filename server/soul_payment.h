#pragma once

#include "server/catalogue.h"
#include "server/player.h"

namespace sixfold::server {

// Pays for recruiting or promoting `hero` in the way that the form field "order" chose, or refuses.
void payForHero(Player& player, const HeroDef& hero, const SoulPrice& price, int order);

}  // namespace sixfold::server
