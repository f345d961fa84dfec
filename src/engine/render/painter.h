#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/texture_cache.h"
#include "engine/screen.h"
#include "engine/skeleton/skeleton.h"
#include "engine/space/space.h"

namespace sixfold {

struct TextLayout;

/// Turns a node tree into the quads of a frame. painter.cpp has the interface nodes, painter_text.cpp
/// their labels and painter_space.cpp what stands below a camera.
class Painter {
public:
    Painter(SDL_Renderer* renderer, Fonts& fonts);

    /// `seconds` is the real time, for idle motions and the caret. The result lasts until the next call.
    const DrawList& paint(const Node& root, const Screen& screen, double seconds);
    /// What the textures of lately drawn pictures take.
    std::size_t textureBytes() const { return textures_.bytes(); }

private:
    /// What a node inherits: the way to the screen's pixels, the tint and the clip.
    struct Pen {
        Affine toPixels;
        Color tint;
        std::optional<Rect> clip;

        float scale() const { return std::hypot(toPixels.y.x, toPixels.y.y); }
        Quad quad(const Rect& r) const {
            return {toPixels({r.min.x, r.max.y}), toPixels(r.max), toPixels({r.max.x, r.min.y}),
                    toPixels(r.min)};
        }
    };

    struct Standing {
        const Node* node;
        Affine3 toWorld;
        Color tint;
        int layer;
        float depth;
        std::size_t order;
    };

    void paintNode(const Node& node, const Rect& parentRect, Pen pen);
    Affine idleMotion(const Look& look) const;
    void paintPicture(const Look& look, const Rect& rect, const Pen& pen);
    void paintSlices(const DrawList::Material& material, const Look& look, const Rect& rect, const Pen& pen);
    DrawList::Material materialOf(const Picture& picture, float shrink, const Look& look, const Pen& pen);
    template <class ToPixels>
    void paintSkeleton(const Node& node, const Pen& pen, ToPixels toPixels);
    void paintPose(const Node& node, const Pen& pen);

    void paintLabel(Label& label, const Rect& rect, Pen pen);
    void paintGlyphs(const Label& label, const TextLayout& layout, const Pen& pen, bool outlines);
    void paintCaret(const Label& label, const TextLayout& layout, const Pen& pen);

    void paintSpace(const Node& view, const Pen& pen);
    void gather(const Node& parent, const Standing& above, const Projection& project);
    void paintStandingPicture(const Standing& standing, const Projection& project, const Pen& pen);

    Fonts& fonts_;
    TextureCache textures_;
    GlyphAtlas glyphs_;
    DrawList list_;
    Screen screen_;
    double seconds_ = 0;
    std::vector<SkeletonQuad> pose_;
    std::vector<Standing> standing_;
};

template <class ToPixels>
void Painter::paintSkeleton(const Node& node, const Pen& pen, ToPixels toPixels) {
    pose_.clear();
    node.skeleton()->pose(pose_);
    for (SkeletonQuad& part : pose_) {
        for (Vec2& corner : part.corners) corner = toPixels(corner);
    }
    paintPose(node, pen);
}

}  // namespace sixfold
