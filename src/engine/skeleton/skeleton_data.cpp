/*
 * Reads a figure from XML and evaluates its curves. Checks go through require(), whose exception
 * loadSkeleton() catches, logs and turns into null, so a caller gets a whole figure or none. Bones
 * are read before the parts and animations that refer to them by name. Names become indices and
 * rest offsets are added to keys on loading, so playback needs neither step.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <spdlog/spdlog.h>
#include <pugixml.hpp>

#include "engine/skeleton/skeleton.h"

namespace sixfold {
namespace {

using Ease = SkeletonKey::Ease;

// In the order of BoneChannel, because the index of a name is used as its channel.
constexpr std::array<const char*, kBoneChannels> kChannelNames{"x",       "y",       "angle",
                                                               "scale-x", "scale-y", "alpha"};
// In the order of SkeletonKey::Ease, because readEase() casts the index.
constexpr std::array<std::string_view, 5> kEaseNames{"smooth", "linear", "in", "out", "step"};
constexpr BonePose kNeutral{0, 0, 0, 1, 1, 1};

void require(bool holds, const char* fault) {
    if (!holds) {
        throw std::invalid_argument(fault);
    }
}

// Maps the share of time passed between two keys to the share of the change. At 0.25, Smooth gives
// 0.15625, In 0.0625 and Out 0.4375. Step gives 0 until the next key's time, when at() moves on to
// that key.
float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Smooth: return t * t * (3 - 2 * t);
        case Ease::In: return t * t;
        case Ease::Out: return t * (2 - t);
        case Ease::Step: return 0;
        case Ease::Linear: break;
    }
    return t;
}

std::size_t boneIndex(const SkeletonData& data, std::string_view name) {
    const auto found = std::ranges::find(data.bones, name, &SkeletonBone::name);
    require(found != data.bones.end(), "unknown bone");
    return static_cast<std::size_t>(found - data.bones.begin());
}

// Returns the first corner and the one opposite: "4 20 10 5" gives (4, 20) and (14, 25). The first
// is the bottom left of a box but the top left of a region. A missing attribute reads as empty
// text and is refused.
std::pair<glm::vec2, glm::vec2> readCorners(pugi::xml_attribute rectangle) {
    std::istringstream numbers(rectangle.value());
    glm::vec2 origin{};
    glm::vec2 size{};
    numbers >> origin.x >> origin.y >> size.x >> size.y;
    require(!numbers.fail(), "a rectangle needs four numbers");
    return {origin, origin + size};
}

SkeletonBone readBone(const SkeletonData& data, pugi::xml_node node) {
    SkeletonBone bone{.name = node.attribute("name").value()};
    if (const auto parent = node.attribute("parent")) {
        // Only earlier bones are in `data` yet, so a parent that comes later is refused and no
        // cycle can form.
        bone.parent = boneIndex(data, parent.value());
    }
    for (std::size_t channel = 0; channel < kBoneChannels; ++channel) {
        bone.rest[channel] = node.attribute(kChannelNames[channel]).as_float(kNeutral[channel]);
    }
    return bone;
}

SkeletonPart readPart(const SkeletonData& data, pugi::xml_node node, glm::vec2 atlasSize) {
    const auto [min, max] = readCorners(node.attribute("box"));
    const auto [from, to] = readCorners(node.attribute("region"));
    // Pixels become shares of the atlas: x = 64 in a width of 256 is 0.25.
    return {boneIndex(data, node.attribute("bone").value()), min, max, from / atlasSize, to / atlasSize};
}

Ease readEase(pugi::xml_node key) {
    const auto found =
        std::ranges::find(kEaseNames, std::string_view(key.attribute("ease").as_string("smooth")));
    require(found != kEaseNames.end(), "unknown ease");
    return static_cast<Ease>(found - kEaseNames.begin());
}

// Each channel of each bone has its own curve, made by its first key, so keys.back() exists. Times
// must strictly rise within a curve, since at() searches by time and divides by the gap between
// two keys.
void addKey(SkeletonAnimation& animation, std::size_t bone, std::size_t channel, const SkeletonKey& key) {
    for (SkeletonCurve& curve : animation.curves) {
        if (curve.bone == bone && curve.channel == channel) {
            require(key.time > curve.keys.back().time, "keys out of order");
            curve.keys.push_back(key);
            return;
        }
    }
    animation.curves.push_back({bone, channel, {key}});
}

SkeletonAnimation readAnimation(const SkeletonData& data, pugi::xml_node node) {
    SkeletonAnimation animation{node.attribute("name").value(), node.attribute("length").as_float(), {}};
    // A missing length reads as 0 and is refused too; looping takes the time modulo this length.
    require(animation.length > 0, "an animation needs a length");
    for (const auto key : node.children("key")) {
        const std::size_t bone = boneIndex(data, key.attribute("bone").value());
        for (std::size_t channel = 0; channel < kBoneChannels; ++channel) {
            if (const auto value = key.attribute(kChannelNames[channel])) {
                // The channels up to kBoneAngle are offsets from the rest pose: a bone at x = 4
                // with a key of x = 3 is stored as 7. Scales and alpha are stored as written.
                const float base = channel <= kBoneAngle ? data.bones[bone].rest[channel] : 0;
                addKey(animation, bone, channel,
                       {key.attribute("time").as_float(), base + value.as_float(), readEase(key)});
            }
        }
    }
    return animation;
}

SkeletonData readSkeleton(pugi::xml_node root) {
    SkeletonData data;
    data.picture = root.attribute("picture").value();
    const glm::vec2 atlasSize{root.attribute("width").as_float(), root.attribute("height").as_float()};
    require(!data.picture.empty() && atlasSize.x > 0 && atlasSize.y > 0, "no atlas");
    for (const auto bone : root.children("bone")) {
        data.bones.push_back(readBone(data, bone));
    }
    // Skeleton::pose() works in arrays of kMaxBones, indexed by bone without a further check.
    require(data.bones.size() <= SkeletonData::kMaxBones, "too many bones");
    for (const auto part : root.children("part")) {
        data.parts.push_back(readPart(data, part, atlasSize));
    }
    for (const auto animation : root.children("animation")) {
        data.animations.push_back(readAnimation(data, animation));
    }
    return data;
}

}  // namespace

// Finds the first key later than `time` and eases towards it from the one before. Outside the keys
// the nearest value holds. With linear keys of 10 at 0 and 20 at 0.4 seconds, time 0.1 gives 10 +
// 10 * 0.25 = 12.5.
float SkeletonCurve::at(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &SkeletonKey::time);
    if (next == keys.begin()) {
        return next->value;
    }
    const SkeletonKey& last = *std::prev(next);
    if (next == keys.end()) {
        return last.value;
    }
    return last.value +
           (next->value - last.value) * eased(next->ease, (time - last.time) / (next->time - last.time));
}

const SkeletonAnimation* SkeletonData::findAnimation(std::string_view name) const {
    const auto found = std::ranges::find(animations, name, &SkeletonAnimation::name);
    return found == animations.end() ? nullptr : &*found;
}

std::shared_ptr<const SkeletonData> loadSkeleton(const std::filesystem::path& xmlFile) {
    pugi::xml_document document;
    const auto parsed = document.load_file(xmlFile.c_str());
    // A missing file is no fault of format, so it returns null without a warning.
    if (parsed.status == pugi::status_file_not_found) {
        return nullptr;
    }
    try {
        require(parsed, parsed.description());
        // Without a skeleton element the node is null and its attributes are empty, which
        // readSkeleton() refuses as having no atlas.
        return std::make_shared<const SkeletonData>(readSkeleton(document.child("skeleton")));
    } catch (const std::invalid_argument& fault) {
        spdlog::warn("Skeleton {}: {}", xmlFile.string(), fault.what());
        return nullptr;
    }
}

}  // namespace sixfold
