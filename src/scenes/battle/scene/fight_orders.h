#pragma once

namespace sixfold::battle {

class battle;

/// Turns the waiting taps into selections, orders and skills. Under auto battle only skills are taken, unless
/// the fight is paused.
void checkFightUpdate(battle& scene);

}  // namespace sixfold::battle
