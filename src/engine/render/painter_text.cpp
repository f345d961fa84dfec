/*
 * Draws a label as glyph quads from the atlas, with its outline and caret. paintLabel gets the
 * layout, moves the pen to the text's origin and then lays down outlines, glyphs and caret in that
 * order. Glyphs are rasterised near their size on screen, and the quads make up the difference.
 */
#include "engine/render/painter.h"
#include "engine/text/label.h"

namespace sixfold {
namespace {

constexpr Color kInk{0x1B, 0x16, 0x26};
constexpr float kCaretWidth = 3;

/// Large texts tend to be animated: a few steps of size serve them all.
int rasterSize(float pixels) {
    // Above 48 pixels the size goes in steps of 8: 61 becomes 64, and 50 becomes 48.
    const float step = pixels > 48 ? 8 : 1;
    return static_cast<int>(
        std::clamp<float>(std::round(pixels / step) * step, 4, GlyphAtlas::kLargestPixels));
}

// An index past the last glyph gives the end of the text, so a caret can stand behind it.
Vec2 penAt(const TextLayout& layout, std::size_t index) {
    return index < layout.glyphs.size() ? layout.glyphs[index].pen : layout.end;
}

}  // namespace

void Painter::paintLabel(Label& label, const Rect& rect, Pen pen) {
    if (label.text().empty() && !label.caret) return;
    const TextLayout& layout = label.layout(fonts_, rect.size());
    Vec2 origin = rect.min;
    // A text longer than its field slides left, so that the caret stays in sight.
    if (label.caret) origin.x -= std::max(0.F, penAt(layout, label.caret->position).x - rect.size().x);
    pen.toPixels = pen.toPixels * Affine{.origin = origin};

    // Outlines get a pass of their own, so that none covers the face of a neighbouring letter.
    if (label.style.outline > 0) paintGlyphs(label, layout, pen, true);
    paintGlyphs(label, layout, pen, false);
    paintCaret(label, layout, pen);
}

void Painter::paintGlyphs(const Label& label, const TextLayout& layout, const Pen& pen, bool outlines) {
    const float wanted = layout.size * pen.scale();
    const int pixels = rasterSize(wanted);
    const float outline = outlines ? label.style.outline * pen.scale() : 0;
    // Small upright glyphs are sharpest on whole pixels.
    const bool snaps = pen.toPixels.x.y == 0 && pen.toPixels.x.x == -pen.toPixels.y.y &&
                       pen.toPixels.x.x > 0 && std::abs(wanted - static_cast<float>(pixels)) <= 0.5F;
    // A text size of 20 rasterised at 40 pixels gives a unit of 0.5, which a pen scale of 2 brings
    // back to one atlas pixel per screen pixel. Without snapping, y is turned over because glyph
    // boxes count downward.
    const float unit = layout.size / static_cast<float>(pixels);
    Affine toPixels = snaps ? Affine{} : Affine{pen.toPixels.x * unit, -pen.toPixels.y * unit};

    for (const TextLayout::Glyph& character : layout.glyphs) {
        if (character.code <= U' ') continue;
        const GlyphAtlas::Glyph& glyph = glyphs_.get(label.style.face, character.code, pixels, outline);
        if (!glyph.page) continue;
        toPixels.origin = pen.toPixels(character.pen);
        if (snaps) toPixels.origin = {std::round(toPixels.origin.x), std::round(toPixels.origin.y)};

        const Color opacity{.a = pen.tint.a};
        // Outlines and characters with their own colour take just the alpha of the tint, so they
        // fade with the label but keep their hue.
        const Color color = outlines          ? kInk * opacity
                            : character.color ? *character.color * opacity
                                              : pen.tint;
        const Rect& box = glyph.box;
        const Quad quad{toPixels(box.min), toPixels({box.max.x, box.min.y}), toPixels(box.max),
                        toPixels({box.min.x, box.max.y})};
        list_.add({.texture = glyph.page, .clip = pen.clip}, quad, glyph.uv, color);
    }
}

void Painter::paintCaret(const Label& label, const TextLayout& layout, const Pen& pen) {
    if (!label.caret) return;
    const Vec2 caret = penAt(layout, label.caret->position);
    const float bottom = caret.y - 0.2F * layout.size;
    const auto paintBar = [&](const Rect& bar) {
        list_.add({.clip = pen.clip}, pen.quad(bar), {}, pen.tint);
    };
    // The caret shows for the first 0.6 of each second.
    if (std::fmod(seconds_, 1) < 0.6)
        paintBar({{caret.x, bottom}, {caret.x + kCaretWidth, caret.y + layout.size}});
    // The text being composed ends at the caret, so its underline runs back from there.
    if (label.caret->composing > 0) {
        const float from = penAt(layout, label.caret->position - label.caret->composing).x;
        paintBar({{from, bottom - kCaretWidth}, {caret.x, bottom}});
    }
}

}  // namespace sixfold
