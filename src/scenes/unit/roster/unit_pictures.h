#pragma once

#include <string>

#include "engine/node.h"

// The pictures of heroes and soldiers that the roster, the detail and their panels share.

namespace sixfold::unit {

/// The child of a row of hero slots that stands for one slot.
Node& heroSlotIn(Node& row, int slot);
/// Dresses a <hero-slot>.
void showEmptySlot(Node& slot, bool open);
void showFilledSlot(Node& slot, const std::string& img, int grade, bool injured);

/// Makes `figure` soldier `number` of a class, standing at ease.
void showSoldier(Node& figure, const std::string& img, int number);
/// Where that soldier stands when the unit takes a formation, from 0 to 3, and faces right.
Vec2 soldierPlace(const std::string& img, int formation, int number);

/// Stretches a cell over its share of a grid that fills its parent, row by row from the top left.
void placeInGrid(Node& cell, int index, int columns, int rows);

}  // namespace sixfold::unit
