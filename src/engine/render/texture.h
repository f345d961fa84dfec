#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace sixfold {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};

using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;

/// A smoothly scaled texture of ARGB pixels.
TextureHandle makeTexture(SDL_Renderer* renderer, int width, int height, const void* pixels);

}  // namespace sixfold
