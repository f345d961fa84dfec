/*
 * Draws one soldier by reading his record anew each frame. The constructor chooses the skeleton
 * and fills the hero's badge; mirror then sets place, facing, opacity and colour, and starts an
 * animation when the soldier's count of started ones has changed. A flinch only sets a timer,
 * which mirror turns into a fading red.
 */
#include "scenes/battle/scene/soldier_figure.h"

#include <fmt/core.h>
#include <utility>

#include "engine/skeleton/skeleton.h"
#include "engine/space/spatial.h"

namespace sixfold::battle {
namespace {

constexpr float kFlushSeconds = 0.35F;
// The fallen are taken off the field after two seconds.
constexpr float kFadeFrom = 1.6F, kFadeSeconds = 0.4F;
constexpr float kSaddleHeight = 22;

std::string skeletonOf(const Unit& unit, const soldier& self) {
    // Each member of a crew has a skeleton of his own: image 12 with number 1 gives unit12_1,
    // while other units share unit12.
    const std::string path = fmt::format("02_image/041_unit_ani/{0}/unit{0}", unit.cImage);
    return unit.crew() ? fmt::format("{}_{}", path, self.number) : path;
}

float opacityOf(const soldier& self) {
    // A fallen soldier is opaque up to 1.6, half faded at 1.8 and gone at 2.
    return self.alive() ? 1 : std::clamp(1 - (self.bActTimer - kFadeFrom) / kFadeSeconds, 0.F, 1.F);
}

}  // namespace

// The count is taken over as it stands, so an animation started before the figure existed is not
// replayed.
SoldierFigure::SoldierFigure(Node& node, const Battlefield& field, const soldier& self, float phase)
    : self_(self),
      node_(node),
      img_(node["Img"]),
      ring_(node[self.side == SIDE::MY ? "My" : "Enemy"]),
      animationsSeen_(self.animationsStarted) {
    const Unit& unit = field.unitOf(self);
    if (Skeleton* skeleton = img_.setSkeleton(skeletonOf(unit, self))) {
        skeleton->setAnimation("waiting", true);
        skeleton->update(phase);
    }
    const hero* leader = field.findHero(self.hIdx);
    if (!leader || leader->image1 == "-1") return;
    Node& badge = node["Hero"].show();
    badge["Pot"].setImage("02_image/010_hero_pot/" + leader->image1);
    badge["Frame"].setImage(unit.own() ? "02_image/051_ui_battle/hero_frame_my"
                                       : "02_image/051_ui_battle/hero_frame_enemy");
    if (unit.tIdx == kCavalry) {
        for (const auto& part : badge.children()) part->spatial().position.y += kSaddleHeight;
    }
}

void SoldierFigure::mirror(float seconds, bool ringed, bool tappable) {
    // A hidden figure stops here, so its flush and any new animation wait until it is shown.
    if (!node_.show(self_.shown).shown()) return;
    Spatial& place = node_.setOpacity(opacityOf(self_)).spatial();
    place.position = {self_.at.x, 0, self_.at.z};
    place.collider->enabled = tappable && self_.alive();
    ring_.show(ringed && self_.alive());
    Vec3& scale = img_.spatial().scale;
    // Width is derived from height, not flipped in place, so repeating this each frame is
    // harmless; it relies on both having the same size.
    scale.x = self_.bForward == kFacesRight ? scale.y : -scale.y;

    // A fresh flush leaves 105 of green and blue, half of it 180, none 255. It is counted down
    // after painting, so the first frame has full strength.
    const auto paler = static_cast<std::uint8_t>(255 - 150 * flush_ / kFlushSeconds);
    img_.setColor({255, paler, paler});
    flush_ = std::max(flush_ - seconds, 0.F);

    // Comparing counts instead of names lets two attacks in a row both play.
    if (std::exchange(animationsSeen_, self_.animationsStarted) != self_.animationsStarted && img_.skeleton())
        animate(*img_.skeleton());
}

void SoldierFigure::flinch() {
    flush_ = kFlushSeconds;
}

void SoldierFigure::animate(Skeleton& skeleton) const {
    const auto loop = [&](std::string_view name) {
        // Setting a loop that already runs would start it over.
        if (skeleton.animationName() != name) skeleton.setAnimation(name, true);
    };
    const auto once = [&](std::string_view name, std::string_view next) {
        skeleton.setAnimation(name, false);
        // Only "waiting" repeats; "die" plays once after "hit".
        skeleton.addAnimation(next, next == "waiting", 0);
    };
    switch (self_.animation) {
        case Animation::Waiting: return loop("waiting");
        case Animation::Walk: return loop("walk");
        case Animation::Attack: return once("attack", "waiting");
        case Animation::Die: return once("hit", "die");
        case Animation::Victory: return once("victory", "waiting");
    }
}

}  // namespace sixfold::battle
