/*
 * Moves the panels by one shared value, the part of a two-second timer that has run. initMainAni
 * starts the timer and puts the three menu panels at their start positions. From then on
 * updateMainAction moves them and the time scale by that same share, until the timer reaches 0 and
 * further calls return at once.
 */
#include "scenes/main/slide_in.h"

#include <cmath>

namespace sixfold::main {
namespace {

constexpr float kSeconds = 2;
constexpr float kFirstTimeScale = 8;

struct Track {
    const char* panel;
    int axis;
    float start, end;
};

constexpr int kX = 0, kY = 1;
constexpr std::array<Track, 3> kMenuTracks{
    {{"Top", kY, 50, -25}, {"PanelLeft", kX, -160, 120}, {"PanelBottom", kY, -120, 110}}};
constexpr Track kHeroTrack{"PanelRight", kX, 500, -500};

}  // namespace

void SlideIn::initMainAni() {
    lobby_.game.effects.playEffect(EFFECT_LIST::HERO_SLIDE);
    actionTimer_ = kSeconds;
    panelMain_["Top/Event"].hide();
    place(0, false);
}

void SlideIn::updateMainAction(bool showHero) {
    if (actionTimer_ <= 0) return;
    // The clamp to 0 makes the last share exactly 1, so panels and time scale end on their
    // targets. With 1 second left the share is 0.5: Top stands at y 12.5 and the scale is 4.5.
    actionTimer_ = std::max(actionTimer_ - lobby_.deltaTime(), 0.0F);
    const float share = 1 - actionTimer_ / kSeconds;
    place(share, showHero);
    lobby_.setTimeScale(std::lerp(kFirstTimeScale, 1.0F, share));
    if (actionTimer_ <= 0) panelMain_["Top/Event"].show(!lobby_.mEvent.empty());
}

void SlideIn::place(float share, bool showHero) {
    const auto move = [&](const Track& track) {
        Node& panel = panelMain_[track.panel];
        Vec2 position = panel.position();
        position[track.axis] = std::lerp(track.start, track.end, share);
        panel.setPosition(position);
    };
    for (const Track& track : kMenuTracks) move(track);
    if (showHero) move(kHeroTrack);
}

}  // namespace sixfold::main
