#pragma once

#include "scenes/battle/sim/battlefield.h"

namespace sixfold::battle {

// Strikes into the attacker's hit box, laid around `centre`: one enemy in it or all, as his unit does. False
// when nobody was there.
bool strikeAround(Battlefield& field, soldier& attacker, Point centre);
// Settles one blow: hit or miss, charge, critical hit, damage and death.
void hitResult(Battlefield& field, soldier& attacker, soldier& target);

}  // namespace sixfold::battle
