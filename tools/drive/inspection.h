#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace sixfold {
class Fonts;
}

namespace sixfold::drive {

/// As Node::find, but a name may end in "*" for the first shown child that begins so, or in "*N" for the
/// one N places after it.
Node* findNode(Node& root, std::string_view path);

/// The canvas point at which a finger would touch the node: the middle of what can be seen of it.
std::optional<Vec2> touchPoint(const Node& node);

/// Why a press at the node's place would not reach it; empty when it would.
std::string obstacleTo(Node& root, const Node& node);

/// Adds "path: text" for each shown label at or below `node` whose text does not fit. Input fields are
/// left out: they scroll.
void noteOverflows(Node& node, Fonts& fonts, std::set<std::string>& overflows);

nlohmann::json describe(Node& root, const Node& node);

}  // namespace sixfold::drive
