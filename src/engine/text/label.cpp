/*
 * Turns a label's text into placed glyphs. `glyphsOf` decodes it, strips the colour tags and takes
 * the advances at size 1; `setType` wraps them at a trial size and shrinks until they fit;
 * `placeLines` then sets the pens. Since widths stay at size 1, a smaller size needs only a wider
 * limit and no new measuring. `Label::layout` keeps the result together with the inputs it was
 * made from.
 */
#include "engine/text/label.h"

#include <charconv>

#include "engine/text/utf8.h"

namespace sixfold {
namespace {

using Glyphs = std::vector<TextLayout::Glyph>;

constexpr float kAscent = 0.86F;
constexpr float kSlack = 0.5F;

// A half-open range of glyphs. It includes the newline or blanks that close the line, so the next
// line begins exactly at `end`.
struct Line {
    std::size_t begin, end;
    float width;  ///< at size 1, without trailing blanks
};

struct Wrapping {
    std::vector<Line> lines;
    float width = 0;
    // Set when a line broke where none was allowed; `setType` then tries a smaller size even if
    // the text fits the box.
    bool cutAWord = false;
};

/// Takes a colour tag off the front of `rest`, when there is one.
bool takeTag(std::u32string_view& rest, std::vector<Color>& colors) {
    constexpr std::u32string_view kOpen = U"<color=", kClose = U"</color>";
    // A closing tag with no open colour stays in the text, as do unfinished tags and unreadable
    // colours below.
    if (rest.starts_with(kClose) && !colors.empty()) {
        colors.pop_back();
        rest.remove_prefix(kClose.size());
        return true;
    }
    if (!rest.starts_with(kOpen)) return false;
    const std::size_t end = rest.find(U'>');
    if (end == std::u32string_view::npos) return false;
    const auto color = parseColor(encodeUtf8(rest.substr(kOpen.size(), end - kOpen.size())));
    if (!color) return false;
    // Colours stack, so a closing tag brings back the one around it.
    colors.push_back(*color);
    rest.remove_prefix(end + 1);
    return true;
}

Glyphs glyphsOf(const std::string& text, const TextStyle& style, Fonts& fonts) {
    const std::u32string codes = decodeUtf8(text);
    Glyphs glyphs;
    std::vector<Color> colors;
    for (std::u32string_view rest = codes; !rest.empty();) {
        if (style.rich && takeTag(rest, colors)) continue;
        const char32_t code = rest.front();
        rest.remove_prefix(1);
        // Control characters take no width, but a newline must stay among the glyphs because
        // `nextLine` breaks at it.
        glyphs.push_back({code, colors.empty() ? std::nullopt : std::optional(colors.back()),
                          code < U' ' ? 0 : fonts.advance(style.face, code)});
    }
    return glyphs;
}

// Korean wraps at blanks, as English does. Japanese has none and wraps anywhere but before punctuation.
bool mayBreakBetween(char32_t before, char32_t after) {
    // Only the later character is tested, so the full stop U+3002, outside both ranges, stays with
    // the character before it.
    const bool japanese = (after >= 0x3041 && after <= 0x30FA) || (after >= 0x4E00 && after <= 0x9FFF);
    return after != U' ' && (before == U' ' || japanese);
}

Line nextLine(const Glyphs& glyphs, std::size_t begin, float limit, bool& cutAWord) {
    std::optional<Line> lastBreak;
    float pen = 0, inked = 0;
    for (std::size_t i = begin; i < glyphs.size(); ++i) {
        const char32_t code = glyphs[i].code;
        if (code == U'\n') return {begin, i + 1, inked};
        if (i > begin && mayBreakBetween(glyphs[i - 1].code, code)) lastBreak = Line{begin, i, inked};
        pen += glyphs[i].advance;
        // Blanks move the pen but neither overflow nor count as ink, so trailing ones may hang
        // outside the box.
        if (code == U' ') continue;
        if (pen > limit && i > begin) {
            cutAWord |= !lastBreak;
            return lastBreak.value_or(Line{begin, i, inked});
        }
        inked = pen;
    }
    return {begin, glyphs.size(), inked};
}

Wrapping wrap(const Glyphs& glyphs, float limit) {
    Wrapping wrapping;
    std::size_t begin = 0;
    // Runs once even for no glyphs, so there is at least one line and `setType` can subtract 1
    // from the count.
    do {
        const Line& line = wrapping.lines.emplace_back(nextLine(glyphs, begin, limit, wrapping.cutAWord));
        wrapping.width = std::max(wrapping.width, line.width);
        begin = line.end;
    } while (begin < glyphs.size());
    return wrapping;
}

void placeLines(TextLayout& layout, const std::vector<Line>& lines, const TextStyle& style, Vec2 box) {
    // With y up, one line of size 40 in a box 100 high, aligned at 0.5, has its top at 70 and its
    // baseline at 35.6.
    const float top = layout.extent.y + (box.y - layout.extent.y) * style.align.y;
    float baseline = top - kAscent * layout.size;
    for (const Line& line : lines) {
        Vec2 pen{(box.x - line.width * layout.size) * style.align.x, baseline};
        for (std::size_t i = line.begin; i < line.end; ++i) {
            layout.glyphs[i].pen = pen;
            pen.x += layout.glyphs[i].advance * layout.size;
        }
        layout.end = pen;
        baseline -= style.lineSpacing * layout.size;
    }
}

TextLayout setType(Glyphs glyphs, const TextStyle& style, Vec2 box) {
    TextLayout layout{std::move(glyphs), std::max(style.size, 1.F)};
    // The size is at least 1, which keeps the bounds of the clamp in order, and a larger `minSize`
    // cannot enlarge the text.
    const float least = std::clamp(style.minSize, 1.F, layout.size);
    while (true) {
        const Wrapping wrapping = wrap(layout.glyphs, style.wraps ? (box.x + kSlack) / layout.size : 1e9F);
        // The first line is 1 high and each further one adds the spacing: three lines at 1.3 make
        // 3.6.
        const float height = 1 + style.lineSpacing * static_cast<float>(wrapping.lines.size() - 1);
        layout.extent = Vec2{wrapping.width, height} * layout.size;
        layout.overflows =
            !layout.glyphs.empty() && (layout.extent.x > box.x + kSlack || layout.extent.y > box.y + kSlack);
        // At the least size the layout is accepted as it is, and `overflows` tells whether it
        // still sticks out.
        if (layout.size <= least || !(layout.overflows || wrapping.cutAWord)) {
            placeLines(layout, wrapping.lines, style, box);
            return layout;
        }
        layout.size = std::max(least, layout.size - 2);
    }
}

}  // namespace

std::optional<Color> parseColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // Six digits get a full alpha: FF8000 becomes FF8000FF.
    if (text.size() == 7) value = value << 8U | 0xFFU;
    const auto byte = [&](unsigned shift) { return static_cast<std::uint8_t>(value >> shift); };
    return Color{byte(24), byte(16), byte(8), byte(0)};
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    cached_.reset();
}

const TextLayout& Label::layout(Fonts& fonts, Vec2 box) {
    const int font = fonts.idOf(style.face);
    // `style` is public and can change without notice, so it is compared here rather than tracked.
    if (!cached_ || cached_->style != style || cached_->box != box || cached_->font != font) {
        cached_ = std::make_shared<Cached>(
            Cached{setType(glyphsOf(text_, style, fonts), style, box), style, box, font});
    }
    return cached_->layout;
}

}  // namespace sixfold
