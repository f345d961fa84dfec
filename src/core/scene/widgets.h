#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace sixfold {

constexpr std::string_view kWealthIcons = "02_image/099_icon/wealth_icon";

/// As Node::setText, with a line spacing of its own.
void setTextLine(Node& label, std::string text, float space);
void setInputText(Node& field, std::string_view text);

/// Gives an illustration the height `uiImgSize`, and more width only when its picture is wider than the
/// reference width. Without a picture it sizes nothing.
void setChaImgSize(Node& image, float uiImgSize);

/// A button is disabled by showing its cover "No".
void setCovered(Node& button, bool covered);
bool isCovered(const Node& button);

/// Fills a gauge's "In" from the left; `share` is held within 0 to 1.
void setFill(Node& gauge, double share);

/// "Item_" and 12 give "Item_12".
std::string numbered(std::string_view prefix, std::int64_t number);
/// The way back; nothing when the name is not the prefix and a number.
std::optional<std::int64_t> numberAfter(std::string_view prefix, std::string_view name);

}  // namespace sixfold
