#pragma once

#include <optional>
#include <string_view>

#include "engine/node.h"

// Pictures that the server names: portraits, illustrations, items. Their layout pieces, in common/pictures:
//
//     <portrait name="Pot" size="150"/>       a framed face or unit in its "Img"; fill it with showPot()
//     <item-pot name="Pot" size="150"/>       the same for items, equipment and rewards
//     <illustration name="Cha" at="-400,0"/>  a full figure in its "Img"; fill that with showIllustration()

namespace sixfold {

struct BaseData;

/// What the server sends in place of a picture's name when there is none.
constexpr std::string_view kNoImage = "-1";

constexpr std::string_view kHeroPortraits = "02_image/010_hero_pot/";
constexpr std::string_view kHeroIllustrations = "02_image/011_hero_1/";
constexpr std::string_view kHeroBusts = "02_image/012_hero_2/";
constexpr std::string_view kSkillPictures = "02_image/013_hero_skill/";
constexpr std::string_view kEquipPictures = "02_image/020_equip/";
constexpr std::string_view kItemPictures = "02_image/021_item/";
constexpr std::string_view kUnitPortraits = "02_image/030_unit/";
constexpr std::string_view kBackgrounds = "02_image/060_main_back/";

/// Shows the picture `name` of a folder above, or hides `image` when there is none. Returns which.
bool showPicture(Node& image, std::string_view folder, std::string_view name);
/// The same for a holder's "Img", hiding the whole holder.
void showPot(Node& pot, std::string_view folder, std::string_view name);

/// Shows a hero's illustration `size` high, or hides `image` when there is none. `offset` is in the picture's
/// own pixels; without one the image stays where it is.
bool showIllustration(Node& image, std::string_view name, float size, std::optional<Vec2> offset = {});

/// The offset of a hero's first outfit, if the base data has one.
std::optional<Vec2> baseSkinOffset(const BaseData& base, int hIdx);

/// Sets the children of `row` side by side, `pitch` apart, around its centre.
void centreRow(Node& row, float pitch);

/// Sets the children of `row` `pitch` apart at height `y`, the first on the first of `places` places laid
/// out around the row's centre.
void placeInRow(Node& row, int places, float pitch, float y = 0);
/// Moves `row` sideways by half the places that its children leave empty, which centres them once
/// placeInRow() has set them.
void centreOnPlaces(Node& row, int places, float pitch);

}  // namespace sixfold
