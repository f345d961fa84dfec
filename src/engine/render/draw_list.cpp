/*
 * Gathers coloured and textured quads as triangles and later draws them with SDL. Quads are added
 * in painting order, and neighbours with an equal material share one batch, which becomes one draw
 * call. clear empties the list, add fills it, and submit reads it without changing it. A material
 * holds a raw texture pointer, so the texture must live until submit has run.
 */
#include "engine/render/draw_list.h"

#include <SDL_render.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace sixfold {
namespace {

// Without a clip SDL gets a null area, which turns clipping off, so the clip of an earlier batch
// does not linger.
void setClip(SDL_Renderer* renderer, const std::optional<Rect>& clip) {
    const auto whole = [](float x) { return static_cast<int>(std::lround(x)); };
    SDL_Rect area{};
    if (clip) area = {whole(clip->min.x), whole(clip->min.y), whole(clip->size().x), whole(clip->size().y)};
    SDL_RenderSetClipRect(renderer, clip ? &area : nullptr);
}

SDL_BlendMode modeOf(DrawList::Blend blend) {
    if (blend == DrawList::Blend::Opaque) return SDL_BLENDMODE_NONE;
    return blend == DrawList::Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

void DrawList::clear() {
    vertices_.clear();
    batches_.clear();
}

void DrawList::add(const Material& material, const Quad& quad, const Rect& uv, Color color) {
    addPiece(material, quad, uv, color, kMostSplits);
}

void DrawList::addPiece(const Material& material, const Quad& quad, const Rect& uv, Color color, int splits) {
    // SDL's software renderer reads past the texture of a large triangle that faces the other way, so a
    // large picture is drawn in quarters, and those again, until each is small.
    const float longest = std::max(glm::distance(quad[0], quad[1]), glm::distance(quad[0], quad[3]));
    // A side of 1200 pixels gives quarters of 600, and those give quarters of 300. splits falls by
    // one at each level, so the recursion ends even for a huge quad.
    if (material.texture && longest > kLargestTexturedPixels && splits > 0) {
        return addQuarters(material, quad, uv, color, splits - 1);
    }
    // Only the last batch may grow: joining an earlier one would change which quad covers which.
    if (batches_.empty() || batches_.back().material != material) {
        batches_.push_back({material, static_cast<int>(vertices_.size())});
    }
    const Quad uvs{uv.min, Vec2{uv.max.x, uv.min.y}, uv.max, Vec2{uv.min.x, uv.max.y}};
    // Two triangles share the diagonal from corner 0 to corner 2. No index list is used, so those
    // corners are stored twice.
    for (const int corner : {0, 1, 2, 0, 2, 3}) vertices_.push_back({quad[corner], uvs[corner], color});
    batches_.back().count += 6;
}

void DrawList::addQuarters(const Material& material, const Quad& quad, const Rect& uv, Color color,
                           int splits) {
    // Blends along the top and bottom edges, then between them, so a turned quad splits along its
    // own sides.
    const auto at = [&](float across, float down) {
        return glm::mix(glm::mix(quad[0], quad[1], across), glm::mix(quad[3], quad[2], across), down);
    };
    const Vec2 middle = uv.centre();
    for (const float down : {0.F, 0.5F}) {
        for (const float across : {0.F, 0.5F}) {
            const Quad part{at(across, down), at(across + 0.5F, down), at(across + 0.5F, down + 0.5F),
                            at(across, down + 0.5F)};
            const Vec2 from{across == 0 ? uv.min.x : middle.x, down == 0 ? uv.min.y : middle.y};
            const Vec2 to{across == 0 ? middle.x : uv.max.x, down == 0 ? middle.y : uv.max.y};
            addPiece(material, part, {from, to}, color, splits);
        }
    }
}

void DrawList::submit(SDL_Renderer* renderer) const {
    for (const auto& [material, first, count] : batches_) {
        setClip(renderer, material.clip);
        if (material.texture) {
            SDL_SetTextureBlendMode(material.texture, modeOf(material.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer, modeOf(material.blend));
        }
        const Vertex& start = vertices_[first];
        SDL_RenderGeometryRaw(renderer, material.texture, &start.position.x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&start.color), sizeof(Vertex), &start.uv.x,
                              sizeof(Vertex), count, nullptr, 0, 0);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace sixfold
