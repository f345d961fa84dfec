#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The field is the plane of x, which grows from our side towards the enemy's, and z, which falls from 0 at
// the far edge. y is height.

namespace sixfold::battle {

struct Point {
    float x = 0, z = 0;
    bool operator==(const Point&) const = default;
};

struct Point3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Point3&) const = default;
};

// The values of bForward.
inline constexpr int kFacesRight = 0;
inline constexpr int kFacesLeft = 1;

inline constexpr float fightAreaSizeX2 = 1300;  // half the field's width
inline constexpr float fightAreaSizeZ = 820;
inline constexpr float kUnitWidth = 220;
inline constexpr float kUnitDepth = 160;

// Each side has two columns of four tiles; the numbers between them are no man's land.
inline constexpr int kTilesPerColumn = 4;
inline constexpr int kTilesPerSide = 8;
inline constexpr int kFirstOwnTile = 0;
inline constexpr int kFirstEnemyTile = 28;

constexpr bool isOwnTile(std::int64_t tile) {
    return tile >= kFirstOwnTile && tile < kFirstOwnTile + kTilesPerSide;
}

constexpr Point tilePosition(int tile) {
    // Soldiers are slow, so the front columns stand close enough to meet within seconds.
    constexpr float kColumnX[] = {-620, -380, 380, 620};
    const int place = isOwnTile(tile) ? tile : tile - kFirstEnemyTile + kTilesPerSide;
    return {kColumnX[place / kTilesPerColumn],
            -100.0f - 210.0f * static_cast<float>(place % kTilesPerColumn)};
}

inline float distance(Point a, Point b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Edges included.
inline bool withinBox(Point a, Point b, float halfWidth, float halfDepth) {
    return std::abs(a.x - b.x) <= halfWidth && std::abs(a.z - b.z) <= halfDepth;
}

inline Point ahead(Point from, int forward, float length) {
    return {forward == kFacesRight ? from.x + length : from.x - length, from.z};
}

// One frame's walk, which may overshoot the goal.
inline Point stepTowards(Point from, Point goal, float speed, float seconds) {
    const float length = distance(from, goal);
    if (length == 0) return from;
    return {from.x + (goal.x - from.x) / length * speed * seconds,
            from.z + (goal.z - from.z) / length * speed * seconds};
}

template <class Number>
int facingTowards(Number fromX, Number toX, int whenLevel) {
    if (toX > fromX) return kFacesRight;
    return toX < fromX ? kFacesLeft : whenLevel;
}

// Cuts towards zero. Stats come from the server, so what does not fit saturates.
inline int truncated(float value) {
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return std::isnan(value) ? 0 : static_cast<int>(value);
}

}  // namespace sixfold::battle
