#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace sixfold {

struct SkeletonData;

/// A picture that exists. Its pixels are read only when it is drawn (see TextureCache).
struct Picture {
    std::string path;
    std::string file;
    Vec2 size;
};

/// Finds pictures and skeletons by their resource path, and remembers what was asked for in vain.
class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    /// Null when there is none. The result lives as long as this object.
    const Picture* picture(std::string_view path);
    std::shared_ptr<const SkeletonData> skeleton(std::string_view path);

    const std::filesystem::path& root() const { return root_; }
    const std::set<std::string>& missing() const { return missing_; }

private:
    std::filesystem::path root_;
    std::map<std::string, Picture, std::less<>> pictures_;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
    std::set<std::string> missing_;
};

}  // namespace sixfold
