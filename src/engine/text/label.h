#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/text/fonts.h"

namespace sixfold {

/// `#RRGGBB` or `#RRGGBBAA`.
std::optional<Color> parseColor(std::string_view text);

struct TextStyle {
    Face face = Face::Interface;
    float size = 32;
    float minSize = 26;  ///< the text shrinks down to this size to fit its box
    float lineSpacing = 1.3F;
    Vec2 align{0.5F};  ///< 0 is left or bottom, 1 right or top
    bool wraps = true;
    bool rich = true;   ///< reads <color=#RRGGBB> ... </color>
    float outline = 0;  ///< width of the ink outline

    bool operator==(const TextStyle&) const = default;
};

/// A text set in its box. Pens lie on the baseline, measured from the box's lower left corner.
struct TextLayout {
    struct Glyph {
        char32_t code;
        std::optional<Color> color;
        float advance = 0;
        Vec2 pen{0};
    };

    std::vector<Glyph> glyphs;
    float size = 0;
    Vec2 extent{0};
    Vec2 end{0};  ///< the pen after the last glyph
    bool overflows = false;
};

/// The text of a node. It is wrapped and shrunk to fit only when someone looks, and again only after a
/// change.
class Label {
public:
    /// The part of an input field's text that is being edited, in characters.
    struct Caret {
        std::size_t position = 0;
        std::size_t composing = 0;  ///< this many before the caret are not final yet
    };

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextLayout& layout(Fonts& fonts, Vec2 box);

    TextStyle style;
    std::optional<int> textId;
    std::optional<Caret> caret;

private:
    struct Cached {
        TextLayout layout;
        TextStyle style;
        Vec2 box;
        int font;
    };

    std::string text_;
    std::shared_ptr<const Cached> cached_;
};

}  // namespace sixfold
