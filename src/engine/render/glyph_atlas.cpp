/*
 * Rasterises glyphs on first use, packs them into shared textures and remembers where they lie.
 * get looks a glyph up by a packed key and on a miss hands the font's bitmap, widened for an
 * outline, to pack, which fills the last page row by row. nextFrame drops pages and entries
 * together, as the entries point to the pages, so a glyph obtained before it may be gone after.
 */
#include "engine/render/glyph_atlas.h"

#include <SDL_render.h>

namespace sixfold {
namespace {

constexpr int kPageSize = 1024;
constexpr std::size_t kMostPages = 3;
constexpr std::uint32_t kClearWhite = 0x00FFFFFF;

// Spreads the glyph over a disc, keeping the strongest weighted alpha. The disc's rim fades over
// one pixel: with a radius of 1.5, an offset of 2 weighs 0.5, or 128 of 256.
GlyphBitmap grown(const GlyphBitmap& glyph, float radius) {
    const int reach = static_cast<int>(std::ceil(radius));
    GlyphBitmap wide{glyph.width + 2 * reach, glyph.height + 2 * reach, glyph.left - reach,
                     glyph.top - reach};
    wide.alpha.resize(static_cast<std::size_t>(wide.width) * wide.height);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int weight = static_cast<int>(256 * std::clamp(radius + 1 - std::hypot(dx, dy), 0.0, 1.0));
            for (int y = 0; y < glyph.height && weight > 0; ++y) {
                const std::uint8_t* from = &glyph.alpha[y * glyph.width];
                std::uint8_t* to = &wide.alpha[(y + dy + reach) * wide.width + dx + reach];
                for (int x = 0; x < glyph.width; ++x) to[x] = std::max<int>(to[x], from[x] * weight / 256);
            }
        }
    }
    return wide;
}

}  // namespace

const GlyphAtlas::Glyph& GlyphAtlas::get(Face face, char32_t code, int pixels, float outline) {
    const auto halfPixels = static_cast<std::uint64_t>(std::clamp(std::ceil(outline * 2), 0.F, 32.F));
    // The outline counts in half pixels, rounded up and held to 32, so 1.2 becomes 3 and grows the
    // glyph by 1.5.
    const std::uint64_t key = code | static_cast<std::uint64_t>(pixels) << 24U | halfPixels << 40U |
                              static_cast<std::uint64_t>(fonts_.idOf(face)) << 48U;
    const auto [entry, isNew] = glyphs_.try_emplace(key);
    if (isNew) {
        const GlyphBitmap bitmap = fonts_.rasterise(face, code, pixels);
        // A bitmap without width leaves the entry's page null, so a blank is remembered too.
        if (bitmap.width > 0) entry->second = pack(halfPixels > 0 ? grown(bitmap, halfPixels / 2.F) : bitmap);
    }
    return entry->second;
}

GlyphAtlas::Glyph GlyphAtlas::pack(const GlyphBitmap& bitmap) {
    // One clear pixel around each glyph keeps its neighbours out of the filter.
    const int width = bitmap.width + 2, height = bitmap.height + 2;
    if (x_ + width > kPageSize) {
        y_ += rowHeight_;
        x_ = rowHeight_ = 0;
    }
    if (pages_.empty() || y_ + height > kPageSize) {
        // White without alpha keeps the smoothing from mixing a dark colour into a glyph's rim.
        const std::vector<std::uint32_t> clear(kPageSize * kPageSize, kClearWhite);
        pages_.push_back(makeTexture(renderer_, kPageSize, kPageSize, clear.data()));
        x_ = y_ = rowHeight_ = 0;
    }

    std::vector<std::uint32_t> argb;
    for (const std::uint32_t alpha : bitmap.alpha) argb.push_back(alpha << 24U | kClearWhite);
    const SDL_Rect area{x_ + 1, y_ + 1, bitmap.width, bitmap.height};
    SDL_UpdateTexture(pages_.back().get(), &area, argb.data(), bitmap.width * 4);

    const Vec2 corner(x_, y_), size(width, height), fromPen(bitmap.left - 1, bitmap.top - 1);
    x_ += width;
    rowHeight_ = std::max(rowHeight_, height);
    constexpr float kPage = kPageSize;
    return {pages_.back().get(), {corner / kPage, (corner + size) / kPage}, {fromPen, fromPen + size}};
}

void GlyphAtlas::nextFrame() {
    // Pages are counted here and not in pack, so a fourth one can still serve the frame that needs
    // it.
    if (pages_.size() <= kMostPages) return;
    glyphs_.clear();
    pages_.clear();
}

}  // namespace sixfold
