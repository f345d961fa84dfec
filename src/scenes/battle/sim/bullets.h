#pragma once

#include "scenes/battle/sim/battlefield.h"

// A bullet is made when the swing begins, waits hidden until the release, and then flies on a parabola to the
// point where its target stood at that moment.

namespace sixfold::battle {

// The shot is lost when the pool is full.
void makeBullet(Battlefield& field, const soldier& shooter);
// Releases every bullet that he has waiting.
void shotBullet(Battlefield& field, const soldier& shooter, Point aim);
void updateBullet(Battlefield& field, float seconds);

// Where a released bullet is at a time of its flight.
Point3 bulletPosition(const bullet& shot, float timer);

}  // namespace sixfold::battle
