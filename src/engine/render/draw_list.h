#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sixfold {

/// Corners in pixels: top left, top right, bottom right, bottom left of the picture.
using Quad = std::array<Vec2, 4>;

/// The quads of one frame, gathered into as few draw calls as their order allows.
class DrawList {
public:
    enum class Blend { Alpha, Additive, Opaque };

    struct Material {
        SDL_Texture* texture = nullptr;
        Blend blend = Blend::Alpha;
        std::optional<Rect> clip;

        bool operator==(const Material&) const = default;
    };

    void clear();
    void add(const Material& material, const Quad& quad, const Rect& uv, Color color);
    void submit(SDL_Renderer* renderer) const;

private:
    /// Larger textured quads are split, up to 4^kMostSplits pieces.
    static constexpr float kLargestTexturedPixels = 512;
    static constexpr int kMostSplits = 4;

    void addPiece(const Material& material, const Quad& quad, const Rect& uv, Color color, int splits);
    void addQuarters(const Material& material, const Quad& quad, const Rect& uv, Color color, int splits);

    struct Vertex {
        Vec2 position, uv;
        Color color;
    };

    struct Batch {
        Material material;
        int first = 0, count = 0;
    };

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace sixfold
