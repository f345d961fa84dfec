/*
 * Looks a resource up in its map first and on disk second, and keeps only what was found. A miss
 * is noted in missing_ but not cached, so asking again tries the disk again.
 */
#include "engine/resources.h"

#include <array>
#include <fstream>
#include <optional>

#include "engine/resource_path.h"
#include "engine/skeleton/skeleton.h"

namespace sixfold {
namespace {

/// A PNG file tells its size in its first 24 bytes.
std::optional<Vec2> sizeOfPng(const std::filesystem::path& file) {
    std::array<unsigned char, 24> head{};
    if (!std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(head.data()), head.size()))
        return {};
    // Width starts at byte 16 and height at byte 20, high byte first. The low two of four bytes
    // are read: 0, 0, 2, 128 gives 2 * 256 + 128 = 640.
    const auto numberAt = [&](int i) { return head[i + 2] << 8U | head[i + 3]; };
    const Vec2 size(numberAt(16), numberAt(20));
    return head[1] == 'P' && size.x > 0 && size.y > 0 ? std::optional(size) : std::nullopt;
}

}  // namespace

const Picture* Resources::picture(std::string_view path) {
    if (const auto known = pictures_.find(path); known != pictures_.end()) return &known->second;
    const auto file = resourceFile(root_, path, ".png");
    const auto size = file ? sizeOfPng(*file) : std::nullopt;
    if (!file || !size) {
        missing_.emplace(path);
        return nullptr;
    }
    // Map entries stay where they are as others are added, so pointers handed out earlier remain
    // good.
    return &pictures_.emplace(path, Picture{std::string(path), file->string(), *size}).first->second;
}

std::shared_ptr<const SkeletonData> Resources::skeleton(std::string_view path) {
    if (const auto known = skeletons_.find(path); known != skeletons_.end()) return known->second;
    const auto file = resourceFile(root_, path, ".xml");
    auto data = file ? loadSkeleton(*file) : nullptr;
    if (data) {
        skeletons_.emplace(path, data);
    } else {
        missing_.emplace(path);
    }
    return data;
}

}  // namespace sixfold
