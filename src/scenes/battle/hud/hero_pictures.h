#pragma once

#include <string_view>

#include "core/battle_records.h"
#include "engine/node.h"

// A hero has a fresh picture and may have a battle-worn one, which the HUD shows once things go badly.

namespace sixfold::battle {

bool hasWornPicture(const hero& subject);
/// The battle-worn picture when that is asked for and exists, otherwise the fresh one.
std::string_view pictureOf(const hero& subject, bool worn);

/// The whole figure in a box of `size`, moved by the picture's own offset. Enemies face the other way.
void showFigure(Node& image, const hero& subject, bool worn, float size, SIDE side);

}  // namespace sixfold::battle
