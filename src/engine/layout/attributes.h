#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace sixfold {

using Palette = std::map<std::string, Color, std::less<>>;

/// Applies one attribute of a layout element to its node. Throws when the name or the value is unknown.
void applyAttribute(Node& node, std::string_view name, std::string_view value, const Palette& palette);

}  // namespace sixfold
