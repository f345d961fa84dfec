/*
 * Small helpers for labels, images, covers and gauges, and for names made of a prefix and a
 * number.
 */
#include "core/scene/widgets.h"

#include <charconv>

#include "engine/text/label.h"
#include "engine/ui/input_field.h"

namespace sixfold {

void setTextLine(Node& label, std::string text, float space) {
    label.setText(std::move(text)).label().style.lineSpacing = space;
}

void setInputText(Node& field, std::string_view text) {
    field.input().setValue(text);
}

void setChaImgSize(Node& image, float uiImgSize) {
    constexpr float chaSize = 1300;
    const float imgWidth = image.imageSize().x;
    // At a uiImgSize of 400, an image 2600 wide becomes 800 by 400, and one of 1300 or less
    // becomes 400 square. A width of 0 leaves the size alone.
    if (imgWidth > 0)
        image.setSize({imgWidth > chaSize ? imgWidth / chaSize * uiImgSize : uiImgSize, uiImgSize});
}

void setCovered(Node& button, bool covered) {
    button["No"].show(covered);
}

bool isCovered(const Node& button) {
    return button["No"].shown();
}

void setFill(Node& gauge, double share) {
    const bool some = share > 0;
    // A share of 0.25 fills a quarter and 1.7 is capped at 1. At 0 or below the bar is hidden and
    // its anchor reset to 1.
    gauge["In"].show(some).placement.anchorMax.x = some ? static_cast<float>(std::min(share, 1.0)) : 1;
}

std::string numbered(std::string_view prefix, std::int64_t number) {
    return std::string(prefix) + std::to_string(number);
}

std::optional<std::int64_t> numberAfter(std::string_view prefix, std::string_view name) {
    if (!name.starts_with(prefix)) return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(name.begin() + prefix.size(), name.end(), number);
    // The digits must reach the end of the name: after "item", "item12" gives 12, while "item",
    // "item12b" and a number too large for 64 bits give nothing.
    return error == std::errc() && end == name.end() ? std::optional(number) : std::nullopt;
}

}  // namespace sixfold
