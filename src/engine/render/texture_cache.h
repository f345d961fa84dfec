#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/resources.h"

namespace sixfold {

struct Bitmap;

/// The textures of the pictures drawn lately. A picture that is shown small is halved until it fits, which
/// keeps its lines smooth and saves memory.
///
/// A new scene asks for dozens of large pictures in its first frame, and reading them one after another
/// was most of its load time. So a frame can be painted twice: first gathering, when get() only notes what
/// it lacks, then, after readGathered() has read those files side by side, for real.
class TextureCache {
public:
    struct Entry {
        TextureHandle texture;  ///< null when the file cannot be read
        bool opaque = false;
        bool read = false;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };

    TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
        : renderer_(renderer), budget_(budgetBytes) {}

    /// `shrink` is how many of the picture's pixels fall on one of the screen's, along a line.
    const Entry& get(const Picture& picture, float shrink);

    void gather(bool on) { gathering_ = on; }
    /// Reads what get() was asked for while gathering. False when that was nothing.
    bool readGathered();

    /// Between frames: drops the longest unused textures while over budget, but none of the last frame.
    void nextFrame();
    std::size_t bytes() const { return bytes_; }

private:
    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    using Key = std::pair<const Picture*, int>;  // the picture and its halvings
    std::map<Key, Entry> entries_;
    bool gathering_ = false;
    std::vector<Key> gathered_;

    void fill(Entry& entry, const Bitmap& bitmap);
};

}  // namespace sixfold
