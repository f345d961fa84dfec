#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

// A skeleton file:
//
//   <skeleton picture="resource/path" width="256" height="128">
//     <bone name="arm" parent="body" x="4" y="20"/>
//     <part bone="arm" box="left bottom width height" region="left top width height"/>
//     <animation name="walk" length="0.8">
//       <key bone="arm" time="0.4" angle="20" ease="out"/>
//     </animation>
//   </skeleton>
//
// Parents come before their children, and parts go back to front. A box is in its bone's space, a region in
// pixels of the atlas. Bones and keys may set x, y, angle (degrees, anticlockwise), scale-x, scale-y and
// alpha. A key adds its x, y and angle to the bone's and replaces the rest; `ease` (smooth, linear, in, out
// or step) shapes the way to that key from the one before.

namespace sixfold {

enum BoneChannel : std::size_t {
    kBoneX,
    kBoneY,
    kBoneAngle,
    kBoneScaleX,
    kBoneScaleY,
    kBoneAlpha,
    kBoneChannels
};
using BonePose = std::array<float, kBoneChannels>;

struct SkeletonBone {
    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

    std::string name;
    std::size_t parent = kNoParent;
    BonePose rest{};
};

struct SkeletonPart {
    std::size_t bone = 0;
    glm::vec2 min{}, max{};
    glm::vec2 uvMin{}, uvMax{};
};

struct SkeletonKey {
    enum class Ease { Smooth, Linear, In, Out, Step };

    float time = 0;
    float value = 0;
    Ease ease = Ease::Smooth;
};

// The keys of one channel of one bone, in order of time and never empty.
struct SkeletonCurve {
    std::size_t bone = 0;
    std::size_t channel = 0;
    std::vector<SkeletonKey> keys;

    float at(float time) const;
};

struct SkeletonAnimation {
    std::string name;
    float length = 0;
    std::vector<SkeletonCurve> curves;
};

// What all copies of one figure share.
struct SkeletonData {
    // Bounded so that posing needs no heap.
    static constexpr std::size_t kMaxBones = 24;

    std::string picture;
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonPart> parts;
    std::vector<SkeletonAnimation> animations;

    const SkeletonAnimation* findAnimation(std::string_view name) const;
};

}  // namespace sixfold
