/*
 * Shows rewards or a single hero, then starts a routine that plays the burst of light across
 * frames while the scene goes on.
 */
#include "scenes/summon/arrival.h"

namespace sixfold::summon {
namespace {

constexpr float kBurstSeconds = 0.8F;
constexpr float kBurstGrowth = 6;

}  // namespace

Arrival::Arrival(sceneScp& scene) : scene_(scene), reveals_(scene, scene["heroView"]) {}

void Arrival::present(std::span<const Reward> rewards) {
    // A hero's fanfare, coming later in the frame, replaces this sound.
    scene_.game.effects.playEffect(EFFECT_LIST::IN_COMPLETE);
    reveals_.showHeroesOf(rewards);
    scene_.startRoutine(burst());
}

void Arrival::present(int hIdx, int hName, std::string_view hImg) {
    reveals_.showPopHero(hIdx, hName, hImg);
    scene_.startRoutine(burst());
}

Routine Arrival::burst() {
    Node& light = scene_.spawn("Burst", scene_["burstView"]);
    // share runs from 0 to 1 in 0.8 seconds and acts squared, so the change starts slowly: at 0.4
    // seconds the opacity is 0.75 and the star's scale 2.5.
    for (float share = 0; share < 1; share += scene_.deltaTime() / kBurstSeconds) {
        light.setOpacity(1 - share * share);
        light["Star"].setScale(Vec2{1 + kBurstGrowth * share * share});
        co_await NextFrame{};
    }
    light.destroy();
}

}  // namespace sixfold::summon
