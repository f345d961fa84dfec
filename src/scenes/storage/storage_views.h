#pragma once

#include <string_view>

#include "core/reply.h"
#include "engine/node.h"

// What the item scene and the equipment scene have in common.

namespace sixfold::storage {

constexpr int kColumns = 5;
constexpr int kNothing = -1;

/// The "val" that an accepted use or sale reports beside its result code; 0 when there is none.
int resultValue(const Reply& reply);

/// Switches a <storage-detail> between its placeholder and its content, and returns the content.
Node& showDetailPane(Node& detail, bool selected);
/// Writes the name, picture and sale price of that content.
void showForSale(Node& item, int name, std::string_view folder, std::string_view img, int goldVal);

}  // namespace sixfold::storage
