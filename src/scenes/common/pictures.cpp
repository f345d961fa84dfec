/*
 * Shows pictures by folder and name, hiding the node when there is no name, and lays out rows of
 * children. The illustration and pot helpers build on showPicture() and use its result to decide
 * what else to show or place.
 */
#include "scenes/common/pictures.h"

#include "core/base_data.h"
#include "core/numbers.h"
#include "core/scene/widgets.h"

namespace sixfold {

bool showPicture(Node& image, std::string_view folder, std::string_view name) {
    const bool named = name != kNoImage && !name.empty();
    image.show(named).setImage(named ? std::string(folder).append(name) : "");
    return named;
}

void showPot(Node& pot, std::string_view folder, std::string_view name) {
    pot.show(showPicture(pot["Img"], folder, name));
}

bool showIllustration(Node& image, std::string_view name, float size, std::optional<Vec2> offset) {
    if (!showPicture(image, kHeroIllustrations, name)) return false;
    setChaImgSize(image, size);
    const Vec2 pixels = image.imageSize();
    // Scales the offset from picture pixels to the shown size: 100 in a picture 2000 pixels wide,
    // at size 1200, becomes 60. The check on both sides keeps a picture without a size from
    // causing a division by zero.
    if (offset && pixels.x > 0 && pixels.y > 0) image.setPosition(*offset / pixels * size);
    return true;
}

std::optional<Vec2> baseSkinOffset(const BaseData& base, int hIdx) {
    // The outfit's id is the hero's times 100, so hero 12 looks up 1200; the cast matches the
    // float column.
    const dSkinStr* skin =
        findRow(base.dSkinData, &dSkinStr::idx, static_cast<float>(saturatingMul(hIdx, 100)));
    return skin ? std::optional(Vec2{skin->px, skin->py}) : std::nullopt;
}

void centreRow(Node& row, float pitch) {
    float x = (1 - static_cast<float>(row.children().size())) * pitch / 2;
    for (const auto& child : row.children()) {
        child->setPosition({x, 0});
        x += pitch;
    }
}

void placeInRow(Node& row, int places, float pitch, float y) {
    float x = (1 - static_cast<float>(places)) * pitch / 2;
    for (const auto& child : row.children()) {
        child->setPosition({x, y});
        x += pitch;
    }
}

void centreOnPlaces(Node& row, int places, float pitch) {
    // Both are cast before subtracting, so more children than places gives a negative number, not
    // an unsigned wrap.
    const auto empty = static_cast<float>(places) - static_cast<float>(row.children().size());
    row.setPosition({empty * pitch / 2, row.position().y});
}

}  // namespace sixfold
