/*
 * Creates static ARGB textures from pixels in memory and ties them to a handle that destroys them.
 */
#include "engine/render/texture.h"

#include <SDL_render.h>

namespace sixfold {

void TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

TextureHandle makeTexture(SDL_Renderer* renderer, int width, int height, const void* pixels) {
    TextureHandle texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // At four bytes a pixel, the rows must follow one another without padding.
    SDL_UpdateTexture(texture.get(), nullptr, pixels, width * 4);
    return texture;
}

}  // namespace sixfold
