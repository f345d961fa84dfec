#pragma once

#include "scenes/battle/sim/battlefield.h"

// Where units and their soldiers stand before the fight, and how they come onto the field.

namespace sixfold::battle {

// A soldier's place relative to his unit's point. A unit that faces left is turned by half a circle.
Point formationOffset(const Unit& unit, int number);
Point formationSpot(const Unit& unit, const soldier& self);

// Puts every ready unit on a tile of its side. One without hit points retires; one without a tile joins the
// reserve.
void setAutoArrangementUnit(Battlefield& field);

// Brings the unit and its soldiers onto the field at any point, facing the other side.
void onFieldUnit(Battlefield& field, Unit& unit, Point point, UNIT_STATE state);
// Stands its soldiers at once on the spots of its present place and formation.
void changeArrFieldSoldier(Battlefield& field, const Unit& unit);

bool tileTaken(const Battlefield& field, int tile);
// The tile must be a free one of our side.
void moveToTile(Battlefield& field, Unit& unit, int tile);
// False, and nothing changes, unless both are ours and stand on tiles.
bool swapTiles(Battlefield& field, Unit& first, Unit& second);

}  // namespace sixfold::battle
