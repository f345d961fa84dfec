/*
 * Draws ten frames of sixty large, randomly placed and mirrored pictures with SDL's software
 * renderer and no visible window. Nothing is compared: the test passes when drawing ends without a
 * crash.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tools/drive/session.h"

namespace sixfold {
namespace {

// The software renderer read past the pictures of large triangles that faced the other way, and crashed.
TEST(Window, DrawsLargePicturesFacingEitherWayWhereverTheyStand) {
    // SDL reads both variables when it sets up video and the renderer, so they must be set before
    // the session exists.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    drive::Session session(Options{.seed = 1, .width = 1600, .height = 720});
    // The fixed seed repeats the same sequence on each run, so a crash can be reproduced.
    std::mt19937 dice(1);
    std::uniform_real_distribution<float> across(-1400, 1400), size(600, 1600);
    for (int frame = 0; frame < 10; ++frame) {
        Node& layer = session.scene().root().addChild();
        for (int picture = 0; picture < 60; ++picture) {
            const float width = size(dice);
            const float x = across(dice);
            layer.addChild()
                .setImage("02_image/011_hero_1/1000000")
                .setSize({width, size(dice)})
                .setPosition({x, across(dice) / 2})
                .setScale({dice() % 2 ? 1.F : -1.F, dice() % 2 ? 1.F : -1.F});
        }
        session.window().draw();
        session.window().finish();
        // Each frame starts with a fresh layer, so the load stays at sixty pictures.
        layer.destroy();
        session.step();
    }
    unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
}  // namespace sixfold
