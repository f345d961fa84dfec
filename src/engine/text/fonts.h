#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sixfold {

/// The interface face is the one that the game selects; the display face is for headings.
enum class Face : std::uint8_t { Interface, Display };

/// The coverage of one glyph. Its top left corner lies (`left`, `top`) from the pen, y down.
struct GlyphBitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<std::uint8_t> alpha;
};

/// Measures and rasterises glyphs. What a face lacks comes from the fallback font. Font files are opened
/// when they are first needed.
class Fonts {
public:
    /// Throws, naming the file, when the fonts or the list of them under `assets` cannot be found.
    explicit Fonts(const std::filesystem::path& assets);
    ~Fonts();

    /// Chooses the interface face by its resource path.
    void select(std::string_view resource);

    /// Tells fonts apart in caches.
    int idOf(Face face) const { return face == Face::Display ? display_ : interface_; }
    /// The pen's step at size 1.
    float advance(Face face, char32_t code);
    GlyphBitmap rasterise(Face face, char32_t code, int pixels);

private:
    class File;
    File& fileFor(Face face, char32_t code);

    std::vector<std::unique_ptr<File>> files_;
    std::map<std::string, int, std::less<>> ids_;
    int interface_ = 0, display_ = 0, fallback_ = 0;
};

}  // namespace sixfold
