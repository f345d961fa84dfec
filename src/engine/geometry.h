#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sixfold {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

constexpr float kRadiansPerDegree = 3.14159265358979F / 180;

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Color&) const = default;
};

constexpr Color kWhite{};

/// Tints one colour by another.
inline Color operator*(Color x, Color y) {
    const auto mix = [](int p, int q) { return static_cast<std::uint8_t>(p * q / 255); };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

/// An upright rectangle, from its least to its greatest corner.
struct Rect {
    Vec2 min{0}, max{0};

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5F; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect intersection(const Rect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
    void include(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool operator==(const Rect&) const = default;
};

/// A map of the plane: where the two axes and the origin go.
struct Affine {
    Vec2 x{1, 0}, y{0, 1}, origin{0};

    static Affine of(Vec2 origin, Vec2 scale, float degrees) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, origin};
        const float c = std::cos(degrees * kRadiansPerDegree);
        const float s = std::sin(degrees * kRadiansPerDegree);
        return {Vec2{c, s} * scale.x, Vec2{-s, c} * scale.y, origin};
    }

    Vec2 operator()(Vec2 p) const { return origin + x * p.x + y * p.y; }

    /// The upright bounds of a mapped rectangle.
    Rect operator()(const Rect& r) const {
        Rect bounds{(*this)(r.min), (*this)(r.min)};
        for (const Vec2 corner : {r.max, Vec2{r.min.x, r.max.y}, Vec2{r.max.x, r.min.y}}) {
            bounds.include((*this)(corner));
        }
        return bounds;
    }

    /// `inner` first, then this.
    Affine operator*(const Affine& inner) const {
        return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, (*this)(inner.origin)};
    }

    /// The point that maps to `p`; far away when the map has collapsed.
    Vec2 inverse(Vec2 p) const {
        const float det = x.x * y.y - x.y * y.x;
        if (det == 0) return Vec2{1e9F};
        const Vec2 d = p - origin;
        return Vec2{d.x * y.y - d.y * y.x, d.y * x.x - d.x * x.y} / det;
    }
};

}  // namespace sixfold
