/*
 * Loads the list of fonts, then measures and rasterises single glyphs with SDL_ttf. The
 * constructor gives each listed font an index, and the faces and the fallback are just such
 * indices. Both measuring and drawing go through `fileFor`, which turns to the fallback when the
 * face's own file reports a negative advance, so the two agree on the font. A file keeps one
 * handle at a fixed size for advances and another whose size follows the requested pixels.
 */
#include "engine/text/fonts.h"

#include <SDL_ttf.h>

#include <pugixml.hpp>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace sixfold {
namespace {

// Advances come in whole pixels, so they are measured large.
constexpr int kMeasuringSize = 512;

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// Crops a rendered surface to its inked pixels. `penX` and `penY` say where the pen stands in the
// surface. With ink in columns 3 to 7 and `penX` 1, the width is 5 and `left` is 2.
GlyphBitmap inkOf(const SDL_Surface& surface, int penX, int penY) {
    const auto alphaAt = [&](int x, int y) {
        // The pitch counts bytes, so the row is found before the cast to 32-bit pixels.
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24U);
    };
    // The bounds start inside out, so the first inked pixel sets them all and `right` stays
    // negative on a blank surface.
    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {};
    GlyphBitmap glyph{right - left + 1, bottom - top + 1, left - penX, top - penY};
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) glyph.alpha.push_back(alphaAt(x, y));
    }
    return glyph;
}

}  // namespace

class Fonts::File {
public:
    explicit File(std::string path) : path_(std::move(path)) {}

    /// Negative when the font has no ink for this character.
    float advance(char32_t code) {
        // The -1 is stored before the font is asked, so a missing glyph is remembered too.
        const auto [entry, isNew] = advances_.try_emplace(code, -1.F);
        if (!isNew) return entry->second;
        TTF_Font* font = opened(measuring_);
        int minX = 0, maxX = 0, step = 0;
        // A glyph without width counts as missing, except the space, which is rightly blank.
        if (TTF_GlyphIsProvided32(font, code) != 0 &&
            TTF_GlyphMetrics32(font, code, &minX, &maxX, nullptr, nullptr, &step) == 0 &&
            (maxX > minX || code == U' ')) {
            entry->second = static_cast<float>(step) / kMeasuringSize;
        }
        return entry->second;
    }

    GlyphBitmap rasterise(char32_t code, int pixels) {
        TTF_Font* font = opened(drawing_);
        // The handle is opened at the measuring size, and the 0 in `drawingSize_` makes the first
        // request set its own.
        if (std::exchange(drawingSize_, pixels) != pixels) TTF_SetFontSize(font, pixels);
        int minX = 0, maxY = 0;
        TTF_GlyphMetrics32(font, code, &minX, nullptr, nullptr, &maxY, nullptr);
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}), SDL_FreeSurface);
        if (!surface) return {};
        // A glyph that reaches left of the pen is drawn from column 0, so a `minX` of -3 puts the
        // pen at column 3.
        return inkOf(*surface, std::max(0, -minX), std::max(TTF_FontAscent(font), maxY));
    }

private:
    TTF_Font* opened(FontHandle& font) {
        if (font) return font.get();
        font.reset(TTF_OpenFont(path_.c_str(), kMeasuringSize));
        if (!font) throw std::runtime_error(path_ + ": " + TTF_GetError());
        TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
        return font.get();
    }

    std::string path_;
    FontHandle measuring_{nullptr, TTF_CloseFont};
    FontHandle drawing_{nullptr, TTF_CloseFont};
    int drawingSize_ = 0;
    std::unordered_map<char32_t, float> advances_;
};

Fonts::Fonts(const std::filesystem::path& assets) {
    const auto listFile = assets / "layouts/fonts.xml";
    pugi::xml_document list;
    if (const auto result = list.load_file(listFile.c_str()); !result) {
        throw std::runtime_error(listFile.string() + ": " + result.description());
    }
    for (const pugi::xml_node font : list.document_element().children("font")) {
        const std::string file = font.attribute("file").value();
        if (!std::filesystem::exists(file)) throw std::runtime_error(file + ": this font is not installed");
        const int id = static_cast<int>(files_.size());
        files_.push_back(std::make_unique<File>(file));
        // Later flags override earlier ones; without a flag the index stays 0, the first font
        // listed.
        ids_[font.attribute("path").value()] = id;
        if (font.attribute("display").as_bool()) display_ = id;
        if (font.attribute("fallback").as_bool()) fallback_ = id;
    }
    if (files_.empty()) throw std::runtime_error(listFile.string() + ": lists no font");
    TTF_Init();
}

Fonts::~Fonts() {
    // The fonts must be closed before the library shuts down, and members would be destroyed only
    // after this body.
    files_.clear();
    TTF_Quit();
}

void Fonts::select(std::string_view resource) {
    if (const auto known = ids_.find(resource); known != ids_.end()) interface_ = known->second;
}

Fonts::File& Fonts::fileFor(Face face, char32_t code) {
    File& own = *files_[idOf(face)];
    // The fallback is not checked here; `advance` replaces its negative answer with a fixed step.
    return own.advance(code) >= 0 ? own : *files_[fallback_];
}

float Fonts::advance(Face face, char32_t code) {
    constexpr float kUnknownGlyph = 0.6F;
    const float step = fileFor(face, code).advance(code);
    return step >= 0 ? step : kUnknownGlyph;
}

GlyphBitmap Fonts::rasterise(Face face, char32_t code, int pixels) {
    return fileFor(face, code).rasterise(code, pixels);
}

}  // namespace sixfold
