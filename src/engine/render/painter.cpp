/*
 * Walks a node tree and turns pictures, fills, labels and skeletons into quads of a draw list.
 * paint sets up the frame and starts paintNode at the root, which hands a Pen down by value, so
 * changes to it reach a node's children but not its siblings. Pictures get their textures through
 * materialOf from a cache, where missing ones are first gathered and then read together.
 */
#include "engine/render/painter.h"

#include <glm/geometric.hpp>

namespace sixfold {
namespace {

constexpr std::size_t kTextureBudget = 40U << 20U;
constexpr Color kPressedTint{190, 190, 200};
constexpr float kPressedScale = 0.96F;
constexpr Rect kWholePicture{{0, 0}, {1, 1}};

// Larger buttons are whole panels that wait for a tap; they show no pressed state.
constexpr float kWidestPressedButton = 1100;

Color faded(Color color, float opacity) {
    color.a = static_cast<std::uint8_t>(color.a * std::clamp(opacity, 0.F, 1.F));
    return color;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, Fonts& fonts)
    : fonts_(fonts), textures_(renderer, kTextureBudget), glyphs_(renderer, fonts) {}

// The first pass notes the pictures still to be read and leaves them out of the list. If there
// were any, they are read and the list is built again, so that they show in this same frame. The
// caches move on before painting, because that step may free textures which the new list would
// point to.
const DrawList& Painter::paint(const Node& root, const Screen& screen, double seconds) {
    screen_ = screen;
    seconds_ = seconds;
    textures_.nextFrame();
    glyphs_.nextFrame();
    textures_.gather(true);
    list_.clear();
    paintNode(root, {}, {screen.canvasToPixels()});
    textures_.gather(false);
    if (textures_.readGathered()) {
        list_.clear();
        paintNode(root, {}, {screen.canvasToPixels()});
    }
    return list_;
}

void Painter::paintNode(const Node& node, const Rect& parentRect, Pen pen) {
    const Look& look = node.look;
    if (!node.shown() || look.opacity <= 0) return;
    const Rect rect = node.rectIn(parentRect.size());
    pen.toPixels = pen.toPixels * node.toParent(parentRect);
    pen.tint = faded(pen.tint, look.opacity);
    if (look.spin != 0 || look.pulse != 0 || look.bob != 0) pen.toPixels = pen.toPixels * idleMotion(look);
    if (node.touch.pressed && rect.size().x < kWidestPressedButton) {
        pen.tint = pen.tint * kPressedTint;
        // The shift keeps the centre in place: for a centre at 100 it is 4, and 100 scaled by 0.96
        // adds the other 96.
        pen.toPixels = pen.toPixels * Affine::of(rect.centre() * (1 - kPressedScale), Vec2{kPressedScale}, 0);
    }

    // Without an inherited clip the screen is the bound. Children of an unseen node are then still
    // visited unless it clips, as they may stand outside it.
    const Rect seen = pen.toPixels(rect).intersection(pen.clip.value_or(Rect{{0, 0}, screen_.pixels}));
    // A cell that has scrolled out of its list goes with all that is on it.
    if (seen.empty() && (look.clips || (pen.clip && !rect.empty()))) return;

    // look.color goes into this copy alone. The children get pen, which carries the opacity and
    // the pressed tint.
    Pen own = pen;
    own.tint = pen.tint * look.color;
    if (!seen.empty() && own.tint.a > 0) {
        if (look.picture) {
            paintPicture(look, rect, own);
        } else if (look.filled) {
            list_.add({.clip = pen.clip}, pen.quad(rect), {}, own.tint);
        }
        if (Label* label = node.asLabel()) paintLabel(*label, rect, own);
    }
    if (node.skeletonAtlas()) paintSkeleton(node, own, pen.toPixels);
    // The node's own content has used the outer clip; the narrower one is for its children.
    if (look.clips) pen.clip = seen;
    if (node.asCamera()) return paintSpace(node, pen);
    for (const auto& child : node.children()) paintNode(*child, rect, pen);
}

Affine Painter::idleMotion(const Look& look) const {
    const auto wave = static_cast<float>(std::sin(seconds_ * 5));
    return Affine::of({0, look.bob * wave}, Vec2{1 + look.pulse * wave},
                      static_cast<float>(std::fmod(look.spin * seconds_, 360)));
}

DrawList::Material Painter::materialOf(const Picture& picture, float shrink, const Look& look,
                                       const Pen& pen) {
    using Blend = DrawList::Blend;
    const TextureCache::Entry& entry = textures_.get(picture, shrink);
    const Blend plain = entry.opaque && pen.tint.a == 255 ? Blend::Opaque : Blend::Alpha;
    return {entry.texture.get(), look.additive ? Blend::Additive : plain, pen.clip};
}

void Painter::paintPicture(const Look& look, const Rect& rect, const Pen& pen) {
    const bool sliced = look.slice != Vec2{0};
    Vec2 zoom = sliced ? Vec2{1} : rect.size() / look.picture->size;
    Rect area = rect, uv = kWholePicture;
    if (look.fit == Look::Fit::Contain) {
        zoom = Vec2{std::min(zoom.x, zoom.y)};
        const Vec2 half = look.picture->size * zoom / 2.F;
        area = {rect.centre() - half, rect.centre() + half};
    } else if (look.fit == Look::Fit::Cover) {
        zoom = Vec2{std::max(zoom.x, zoom.y)};
        const Vec2 half = rect.size() / (look.picture->size * zoom) / 2.F;
        uv = {0.5F - half, 0.5F + half};
    }

    // The shrink is picture units per screen pixel: a zoom of 0.25 at a pen scale of 2 gives 2.
    const auto material = materialOf(*look.picture, 1 / (std::max(zoom.x, zoom.y) * pen.scale()), look, pen);
    if (!material.texture) return;
    if (sliced) return paintSlices(material, look, rect, pen);
    list_.add(material, pen.quad(area), uv, pen.tint);
}

void Painter::paintSlices(const DrawList::Material& material, const Look& look, const Rect& rect,
                          const Pen& pen) {
    // Where the borders do not fit they shrink evenly, so that round corners stay round.
    float shrink = 1;
    // Borders of 30 in a width of 40 give 40 / 60, so they become 20 wide and the middle column is
    // empty.
    for (const int axis : {0, 1}) {
        if (look.slice[axis] > 0) shrink = std::min(shrink, rect.size()[axis] / (2 * look.slice[axis]));
    }
    const Vec2 border = look.slice * shrink;
    const Vec2 share = look.slice / look.picture->size;
    const std::array<Vec2, 4> edges{rect.min, rect.min + border, rect.max - border, rect.max};
    const std::array<Vec2, 4> uvs{Vec2{0}, share, 1.F - share, Vec2{1}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell{{edges[column].x, edges[row].y}, {edges[column + 1].x, edges[row + 1].y}};
            // Rows count from the bottom while v grows downward, so row 0 takes the lowest strip
            // of the picture.
            const Rect uv{{uvs[column].x, 1 - uvs[row + 1].y}, {uvs[column + 1].x, 1 - uvs[row].y}};
            if (!cell.empty()) list_.add(material, pen.quad(cell), uv, pen.tint);
        }
    }
}

void Painter::paintPose(const Node& node, const Pen& pen) {
    const Picture& atlas = *node.skeletonAtlas();
    // One ratio for the whole pose gives its parts one material and so one batch. Top edges of 300
    // texels over 150 pixels make a shrink of 2; an empty pose stops before the division.
    float texels = 0, pixels = 0;
    for (const SkeletonQuad& part : pose_) {
        texels += std::abs(part.uvMax.x - part.uvMin.x) * atlas.size.x;
        pixels += glm::distance(part.corners[0], part.corners[1]);
    }
    if (pixels <= 0) return;
    const auto material = materialOf(atlas, texels / pixels, node.look, pen);
    if (!material.texture) return;
    for (const SkeletonQuad& part : pose_) {
        list_.add(material, part.corners, {part.uvMin, part.uvMax}, faded(pen.tint, part.alpha));
    }
}

}  // namespace sixfold
