#pragma once

#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/texture.h"
#include "engine/text/fonts.h"

namespace sixfold {

/// The glyphs drawn so far, packed in rows on a few shared textures.
class GlyphAtlas {
public:
    struct Glyph {
        SDL_Texture* page = nullptr;  ///< null for a blank
        Rect uv;
        Rect box;  ///< in pixels from the pen, y down
    };

    static constexpr int kLargestPixels = 256;

    GlyphAtlas(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

    /// With `outline` above 0, the glyph grown by that many pixels.
    const Glyph& get(Face face, char32_t code, int pixels, float outline);

    /// Between frames: starts afresh when the pages have become too many.
    void nextFrame();

private:
    Glyph pack(const GlyphBitmap& bitmap);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::vector<TextureHandle> pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int x_ = 0, y_ = 0, rowHeight_ = 0;
};

}  // namespace sixfold
