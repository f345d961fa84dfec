#pragma once

#include <cstdint>
#include <map>

#include "engine/render/texture.h"
#include "engine/resources.h"

namespace sixfold {

/// The textures of the pictures drawn lately. A picture that is shown small is halved until it fits, which
/// keeps its lines smooth and saves memory.
class TextureCache {
public:
    struct Entry {
        TextureHandle texture;  ///< null when the file cannot be read
        bool opaque = false;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };

    TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
        : renderer_(renderer), budget_(budgetBytes) {}

    /// `shrink` is how many of the picture's pixels fall on one of the screen's, along a line.
    const Entry& get(const Picture& picture, float shrink);

    /// Between frames: drops the longest unused textures while over budget, but none of the last frame.
    void nextFrame();
    std::size_t bytes() const { return bytes_; }

private:
    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::map<std::pair<const Picture*, int>, Entry> entries_;
};

}  // namespace sixfold
