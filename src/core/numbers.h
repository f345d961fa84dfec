#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

// Arithmetic and indexing that stay defined whatever numbers the server sends.

namespace sixfold {

/// The nearest value that fits an int.
constexpr int saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int saturatingAdd(int a, int b) {
    return saturate(std::int64_t{a} + b);
}

constexpr int saturatingSub(int a, int b) {
    return saturate(std::int64_t{a} - b);
}

constexpr int saturatingMul(int a, int b) {
    return saturate(std::int64_t{a} * b);
}

/// `value` x `percent` / 100, with the fraction cut off.
constexpr int percentOf(int value, int percent) {
    return saturate(std::int64_t{value} * percent / 100);
}

/// Cuts the fraction off and saturates. Not-a-number gives 0.
constexpr int wholePart(double value) {
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value > std::numeric_limits<int>::min()) return static_cast<int>(value);
    return value < 0 ? std::numeric_limits<int>::min() : 0;
}

/// The number that the whole of `text` spells in decimal, if it does and it fits.
template <class Number = int>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

/// The element at `index`, or null when there is none.
template <class Elements>
constexpr auto* elementAt(Elements& elements, std::int64_t index) {
    return index >= 0 && index < std::ssize(elements) ? std::data(elements) + index : nullptr;
}

/// The first row whose `field` holds `value`, or null: `findRow(heroes, &heroStr::idx, id)`.
template <class Rows, class Field, class Value>
constexpr auto findRow(Rows& rows, Field field, const Value& value) -> decltype(std::data(rows)) {
    for (auto& row : rows) {
        if (row.*field == value) return &row;
    }
    return nullptr;
}

}  // namespace sixfold
