/*
 * Plays animations over shared figure data and turns the present moment into quads. update() moves
 * the current track's clock and brings in queued tracks as they fall due. pose() changes no state:
 * it samples the current track, mixes in the previous one during a fade, chains the bones from
 * parent to child and places the parts.
 */
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/skeleton/skeleton_data.h"

namespace sixfold {
namespace {

constexpr float kFadeSeconds = 0.1F;
constexpr float kFaintestAlpha = 1.0F / 255;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

using Poses = std::array<BonePose, SkeletonData::kMaxBones>;

// A bone's axes and origin in the figure's space.
struct Frame {
    glm::vec2 right{1, 0};
    glm::vec2 up{0, 1};
    glm::vec2 origin{0, 0};
    float alpha = 1;

    glm::vec2 place(float x, float y) const { return origin + right * x + up * y; }

    // The offset is measured along this frame's axes, and the pose's scale affects only the
    // child's own. An angle of 90 turns right (1, 0) into (0, 1) and up into (-1, 0).
    Frame child(const BonePose& pose) const {
        const float sine = std::sin(pose[kBoneAngle] * kRadiansPerDegree);
        const float cosine = std::cos(pose[kBoneAngle] * kRadiansPerDegree);
        return {(right * cosine + up * sine) * pose[kBoneScaleX],
                (up * cosine - right * sine) * pose[kBoneScaleY], place(pose[kBoneX], pose[kBoneY]),
                alpha * pose[kBoneAlpha]};
    }
};

// Channels without a curve keep the bone's rest value, and without an animation all do.
Poses sample(const SkeletonData& data, const SkeletonAnimation* animation, float time) {
    Poses poses{};
    std::ranges::transform(data.bones, poses.begin(), &SkeletonBone::rest);
    if (animation != nullptr) {
        for (const SkeletonCurve& curve : animation->curves) {
            poses[curve.bone][curve.channel] = curve.at(time);
        }
    }
    return poses;
}

// Angles mix as plain numbers: halfway between 0 and 270 degrees is 135.
void blend(Poses& poses, const Poses& other, float otherShare) {
    for (std::size_t bone = 0; bone < poses.size(); ++bone) {
        for (std::size_t channel = 0; channel < kBoneChannels; ++channel) {
            poses[bone][channel] += (other[bone][channel] - poses[bone][channel]) * otherShare;
        }
    }
}

}  // namespace

// Without an animation `loop` is false, so the null pointer is not followed. A time past the end
// is fine, since curves hold their last value.
float Skeleton::Track::position() const {
    return loop ? std::fmod(time, animation->length) : time;
}

// On the track's own clock: a loop of 0.8 seconds at time 2.0 is 0.4 into its round, which ends at
// 2.0 - 0.4 + 0.8 = 2.4.
float Skeleton::Track::endOfRound() const {
    return loop ? time - position() + animation->length : animation->length;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void Skeleton::setAnimation(std::string_view name, bool loop) {
    if (const SkeletonAnimation* animation = data_->findAnimation(name)) {
        queue_.clear();
        switchTo({animation, loop});
    }
}

void Skeleton::addAnimation(std::string_view name, bool loop, float delay) {
    if (current_.animation == nullptr) {
        setAnimation(name, loop);
    } else if (const SkeletonAnimation* animation = data_->findAnimation(name)) {
        const Track& before = queue_.empty() ? current_ : queue_.back().track;
        // Never earlier than the track before has already played: a delay of 1 asked for at time 3
        // starts at 3.
        queue_.push_back({{animation, loop}, std::max(delay > 0 ? delay : before.endOfRound(), before.time)});
    }
}

void Skeleton::update(float seconds) {
    current_.time += seconds;
    while (!queue_.empty() && current_.time >= queue_.front().startsAt) {
        Queued next = queue_.front();
        queue_.pop_front();
        // The overshoot carries over, so a long frame loses no time: due at 0.8 and reached at
        // 0.85, the next track begins at 0.05.
        next.track.time = current_.time - next.startsAt;
        switchTo(next.track);
    }
}

// previous_ keeps the time at which it was left, as update() moves only current_; the fade starts
// from a still pose.
void Skeleton::switchTo(const Track& next) {
    // An animation that never got to run is no pose to fade from.
    if (current_.time > 0) {
        previous_ = current_;
    }
    current_ = next;
}

std::string_view Skeleton::animationName() const {
    return current_.animation != nullptr ? std::string_view(current_.animation->name) : std::string_view();
}

const std::string& Skeleton::picture() const {
    return data_->picture;
}

void Skeleton::pose(std::vector<SkeletonQuad>& out) const {
    Poses poses = sample(*data_, current_.animation, current_.position());
    if (previous_.animation != nullptr && current_.time < kFadeSeconds) {
        // At 0.025 of the 0.1 seconds the old pose still weighs 0.75.
        blend(poses, sample(*data_, previous_.animation, previous_.position()),
              1 - current_.time / kFadeSeconds);
    }

    std::array<Frame, SkeletonData::kMaxBones> frames;
    for (std::size_t bone = 0; bone < data_->bones.size(); ++bone) {
        const std::size_t parent = data_->bones[bone].parent;
        // Needs parents stored before their children, which readBone() ensures by finding only
        // bones already read.
        frames[bone] = (parent == SkeletonBone::kNoParent ? Frame{} : frames[parent]).child(poses[bone]);
    }

    for (const SkeletonPart& part : data_->parts) {
        const Frame& frame = frames[part.bone];
        if (frame.alpha >= kFaintestAlpha) {
            out.push_back({{frame.place(part.min.x, part.max.y), frame.place(part.max.x, part.max.y),
                            frame.place(part.max.x, part.min.y), frame.place(part.min.x, part.min.y)},
                           part.uvMin,
                           part.uvMax,
                           frame.alpha});
        }
    }
}

}  // namespace sixfold
