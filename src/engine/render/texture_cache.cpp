/*
 * Reads image files into textures, halved for pictures that are drawn small, and frees old ones to
 * keep to a memory budget. get returns the entry for a picture and size; while gathering it just
 * notes the missing ones, which readGathered then decodes on several threads. An entry's texture
 * can be null, while its picture waits to be read or when reading failed.
 */
#include "engine/render/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace sixfold {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

namespace {

constexpr int kMostHalvings = 3;
constexpr float kShrinkThatHalves = 1.9F;

Bitmap readPng(const std::string& file) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    Surface read(IMG_Load(file.c_str()), SDL_FreeSurface);
    // SDL_ConvertPixels is given no palette, so indexed pictures are expanded first.
    if (read && read->format->palette) {
        read.reset(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (!read) return {};
    Bitmap bitmap{read->w, read->h, std::vector<std::uint32_t>(static_cast<std::size_t>(read->w) * read->h)};
    SDL_ConvertPixels(read->w, read->h, read->format->format, read->pixels, read->pitch,
                      SDL_PIXELFORMAT_ARGB8888, bitmap.argb.data(), read->w * 4);
    return bitmap;
}

/// Weighs the colours by their alpha, so that the invisible ones do not darken an edge.
std::uint32_t average(std::initializer_list<std::uint32_t> pixels) {
    std::uint32_t alpha = 0, red = 0, green = 0, blue = 0;
    for (const std::uint32_t pixel : pixels) {
        const std::uint32_t weight = pixel >> 24U;
        alpha += weight;
        red += (pixel >> 16U & 0xFFU) * weight;
        green += (pixel >> 8U & 0xFFU) * weight;
        blue += (pixel & 0xFFU) * weight;
    }
    if (alpha == 0) return 0;
    // One opaque pixel with red 200 beside three clear ones gives red 200 and alpha 63; a plain
    // mean would darken the red to 50.
    return alpha / 4 << 24U | red / alpha << 16U | green / alpha << 8U | blue / alpha;
}

Bitmap halved(const Bitmap& source) {
    // An odd last row or column is left out: a width of 5 becomes 2.
    Bitmap half{source.width / 2, source.height / 2};
    half.argb.reserve(source.argb.size() / 4);
    for (int y = 0; y < half.height; ++y) {
        const std::uint32_t* upper = &source.argb[static_cast<std::size_t>(2 * y) * source.width];
        const std::uint32_t* lower = upper + source.width;
        for (int x = 0; x < 2 * half.width; x += 2) {
            half.argb.push_back(average({upper[x], upper[x + 1], lower[x], lower[x + 1]}));
        }
    }
    return half;
}

Bitmap readHalved(const std::string& file, int halvings) {
    Bitmap bitmap = readPng(file);
    // Stops once the shorter side is under 8: 20 becomes 10, then 5. An unread file has size 0 and
    // skips the loop.
    for (; halvings > 0 && std::min(bitmap.width, bitmap.height) >= 8; --halvings) bitmap = halved(bitmap);
    return bitmap;
}

}  // namespace

const TextureCache::Entry& TextureCache::get(const Picture& picture, float shrink) {
    int halvings = 0;
    // A shrink of 4 halves twice, and one of 100 stops at three. The key is the picture's address
    // with the halvings, so one picture can be held in several sizes.
    for (; shrink >= kShrinkThatHalves && halvings < kMostHalvings; shrink /= 2) ++halvings;

    const auto [place, isNew] = entries_.try_emplace({&picture, halvings});
    Entry& entry = place->second;
    entry.lastFrame = frame_;
    if (entry.read) return entry;
    if (gathering_) {
        // A picture asked for twice at one size is new just the first time, so it is not decoded
        // twice.
        if (isNew) gathered_.push_back(place->first);
    } else {
        fill(entry, readHalved(picture.file, halvings));
    }
    return entry;
}

bool TextureCache::readGathered() {
    if (gathered_.empty()) return false;
    // Decoding needs no renderer, so it runs on several threads; the textures are made on this one.
    std::vector<Bitmap> bitmaps(gathered_.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic counter gives out an index once, so no two threads write the same bitmap.
        for (std::size_t i = next++; i < gathered_.size(); i = next++)
            bitmaps[i] = readHalved(gathered_[i].first->file, gathered_[i].second);
    };
    const auto helpers = std::min<std::size_t>(gathered_.size(), std::thread::hardware_concurrency()) - 1;
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // Destroying the threads joins them: the bitmaps must be complete before fill reads them.
    threads.clear();
    for (std::size_t i = 0; i < gathered_.size(); ++i) fill(entries_.at(gathered_[i]), bitmaps[i]);
    gathered_.clear();
    return true;
}

void TextureCache::fill(Entry& entry, const Bitmap& bitmap) {
    // Set before the check, so a file that could not be read is not tried again in every frame.
    entry.read = true;
    if (bitmap.argb.empty()) return;
    entry.texture = makeTexture(renderer_, bitmap.width, bitmap.height, bitmap.argb.data());
    entry.opaque = std::ranges::all_of(bitmap.argb, [](std::uint32_t pixel) { return pixel >> 24U == 0xFF; });
    entry.bytes = bitmap.argb.size() * 4;
    bytes_ += entry.bytes;
}

void TextureCache::nextFrame() {
    while (bytes_ > budget_) {
        const auto oldest =
            std::ranges::min_element(entries_, {}, [](const auto& e) { return e.second.lastFrame; });
        // frame_ still names the frame just painted. Its pictures stay even over budget, as they
        // would otherwise be read anew for the next one.
        if (oldest->second.lastFrame == frame_) break;
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
    ++frame_;
}

}  // namespace sixfold
