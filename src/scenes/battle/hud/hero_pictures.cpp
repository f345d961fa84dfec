/*
 * Chooses between a hero's fresh and battle-worn picture, and draws the choice as a figure that is
 * mirrored unless it stands on the player's side.
 */
#include "scenes/battle/hud/hero_pictures.h"

#include "scenes/common/pictures.h"

namespace sixfold::battle {

bool hasWornPicture(const hero& subject) {
    return subject.image2 != kNoImage && subject.image2 != subject.image1;
}

std::string_view pictureOf(const hero& subject, bool worn) {
    return worn && hasWornPicture(subject) ? subject.image2 : subject.image1;
}

void showFigure(Node& image, const hero& subject, bool worn, float size, SIDE side) {
    // Tested as in pictureOf, because each offset belongs to its own picture.
    const Vec2 offset =
        worn && hasWornPicture(subject) ? Vec2(subject.px2, subject.py2) : Vec2(subject.px1, subject.py1);
    showIllustration(image, pictureOf(subject, worn), size, offset);
    image.setScale({side == SIDE::MY ? 1 : -1, 1});
}

}  // namespace sixfold::battle
