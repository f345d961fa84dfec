#pragma once

#include "engine/geometry.h"

namespace sixfold {

/// The window's size and the three ways to measure in it. Pixels start at the top left. The canvas is
/// 1920 x 1080 around the centre with y up; it scales to fit and grows on the spare axis. World units,
/// in which input relays measure, are ten to the screen's height.
struct Screen {
    static constexpr float kCanvasWidth = 1920;
    static constexpr float kCanvasHeight = 1080;
    static constexpr float kWorldHeight = 10;

    Vec2 pixels{1280, 720};

    float pixelsPerCanvasUnit() const { return std::min(pixels.x / kCanvasWidth, pixels.y / kCanvasHeight); }
    Vec2 canvasSize() const { return pixels / pixelsPerCanvasUnit(); }
    Affine canvasToPixels() const {
        const float scale = pixelsPerCanvasUnit();
        return Affine::of(pixels * 0.5F, {scale, -scale}, 0);
    }
    Vec2 toCanvas(Vec2 pixel) const { return canvasToPixels().inverse(pixel); }
    Vec2 toWorld(Vec2 canvas) const { return canvas * (kWorldHeight / canvasSize().y); }
};

}  // namespace sixfold
