#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace sixfold {

struct SkeletonData;
struct SkeletonAnimation;

// One part of a posed figure. The origin lies between the feet, y points up and the figure faces +x.
struct SkeletonQuad {
    std::array<glm::vec2, 4> corners;  // top-left, top-right, bottom-right, bottom-left
    glm::vec2 uvMin, uvMax;            // 0 to 1, from the atlas's top-left corner
    float alpha;
};

// Null when the file is missing or malformed. skeleton_data.h describes the format.
std::shared_ptr<const SkeletonData> loadSkeleton(const std::filesystem::path& xmlFile);

// One playing copy of a jointed figure. It has a single track with a queue behind it, and fades briefly from
// each animation into the next. An animation that does not loop holds its last pose; a name that the figure
// does not have is ignored. It draws nothing itself: pose() yields the quads.
class Skeleton {
public:
    // The data must not be null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    // Plays from the beginning at once, and empties the queue.
    void setAnimation(std::string_view name, bool loop);
    // Plays `delay` seconds after the start of the one before it; with no delay, when that one (or its
    // current round) ends.
    void addAnimation(std::string_view name, bool loop, float delay);
    void update(float seconds);

    // Empty until an animation is set.
    std::string_view animationName() const;
    // The resource path of the figure's one atlas.
    const std::string& picture() const;
    // Appends the visible parts, back to front.
    void pose(std::vector<SkeletonQuad>& out) const;

private:
    struct Track {
        const SkeletonAnimation* animation = nullptr;
        bool loop = false;
        float time = 0;

        float position() const;
        float endOfRound() const;
    };
    struct Queued {
        Track track;
        float startsAt;  // on the clock of the track before it
    };

    void switchTo(const Track& next);

    std::shared_ptr<const SkeletonData> data_;
    Track current_;
    Track previous_;
    std::deque<Queued> queue_;
};

}  // namespace sixfold
