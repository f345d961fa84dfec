#pragma once

#include <cstdint>
#include <functional>

namespace sixfold::server {

// A length of time, or a moment counted from the Unix epoch.
using Seconds = std::int64_t;
using Clock = std::function<Seconds()>;

inline constexpr Seconds kMinute = 60;
inline constexpr Seconds kHour = 60 * kMinute;
inline constexpr Seconds kDay = 24 * kHour;
// The client reads times as 32-bit numbers.
inline constexpr Seconds kLongestCountdown = 9999 * kDay;

// Days turn at midnight UTC, so that changing the machine's time zone gains nothing.
constexpr int dayOf(Seconds moment) {
    return static_cast<int>(moment / kDay);
}

// Weeks begin on Monday; day 0 was a Thursday.
constexpr int weekOf(Seconds moment) {
    return (dayOf(moment) + 3) / 7;
}

constexpr Seconds untilNextDay(Seconds moment) {
    return kDay - moment % kDay;
}

constexpr Seconds untilNextWeek(Seconds moment) {
    return (Seconds{weekOf(moment)} * 7 + 4) * kDay - moment;
}

}  // namespace sixfold::server
