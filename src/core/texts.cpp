/*
 * Turns text ids into strings and durations into readable times. A lookup goes from getText()
 * through getTextLang() to the packs, except for three ids that are built from the player's name.
 * The time methods first cut the seconds into a Duration with split(), then join the parts that
 * are above zero, taking the unit words from the same lookup. An id that is not found is recorded
 * in missing_, even though the lookups are const.
 */
#include "core/texts.h"

#include <cmath>

#include "core/global_scp.h"
#include "core/numbers.h"

namespace sixfold {
namespace {

// The player is a hero too, so the name of that hero and of that hero's soul follow the player's name.
constexpr int kPlayerName = 11000;
constexpr int kPlayerSoulName = 32500;
constexpr int kPlayerSoulDescription = 33500;

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr int kHoursShownAsDays = 25;

struct Duration {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

/// Halves round to the even neighbour, so an odd whole number counts one less; split() carries that back
/// for every part but the seconds.
int wholeUnits(double count) {
    // 2.7 becomes 2.2 and then 2, while exactly 1 becomes 0.5 and then 0.
    return wholePart(std::nearbyint(count - 0.5));
}

// One hour shows why the carries are needed: 3600 / 3600 counts as 0 hours, the 3600 seconds left
// count as 60 minutes, and the carry turns those into 1 hour.
Duration split(double time, bool withDays) {
    // NaN and negative times fail the comparison and become 0. The upper limit keeps each count
    // within an int.
    time = time > 0 ? std::min<double>(time, std::numeric_limits<int>::max()) : 0;
    const auto take = [&time](double unit) {
        const int count = wholeUnits(time / unit);
        time -= count * unit;
        return count;
    };
    const auto carry = [](int& from, int& to, int limit) {
        if (from < limit) return;
        from -= limit;
        ++to;
    };
    // Braces evaluate from left to right, so each take() sees only the time that the larger units
    // have left.
    Duration parts{withDays ? take(kDay) : 0, take(kHour), take(kMinute), take(1)};
    // The smallest unit goes first, because a carried minute may itself fill up an hour, and that
    // hour a day.
    carry(parts.seconds, parts.minutes, 60);
    carry(parts.minutes, parts.hours, 60);
    if (withDays) carry(parts.hours, parts.days, 24);
    return parts;
}

void appendPart(std::string& text, char separator, const std::string& part) {
    if (!text.empty()) text += separator;
    text += part;
}

// 3660 seconds give an hour part and a minute part only; a time of zero gives an empty string.
std::string inWords(const Texts& texts, const Duration& parts) {
    std::string text;
    for (const auto& [id, count] : {std::pair{ENUM_UI::DAY, parts.days},
                                    {ENUM_UI::HOUR, parts.hours},
                                    {ENUM_UI::MIN, parts.minutes},
                                    {ENUM_UI::SEC, parts.seconds}}) {
        if (count > 0) appendPart(text, ' ', texts.format(id, count));
    }
    return text;
}

}  // namespace

std::string Texts::getText(int id) const {
    return getTextLang(id, globals_.language);
}

std::string Texts::getTextLang(int id, int language) const {
    switch (id) {
        case kPlayerName: return globals_.gName;
        // The pattern comes from the packs in the requested language, and the name goes into its
        // placeholder.
        case kPlayerSoulName: return formatText(getTextLang(ENUM_UI::MY1, language), globals_.gName);
        case kPlayerSoulDescription: return formatText(getTextLang(ENUM_UI::MY2, language), globals_.gName);
        default: break;
    }
    const TextPacks::Entry* entry = packs_.find(id);
    if (!entry) {
        missing_.insert(id);
        return "NULL";
    }
    const std::string* text = elementAt(*entry, language);
    // When elementAt() finds no text for the language number, the English one stands in.
    return text ? *text : (*entry)[ENUM_TEXT_TYPE::EN];
}

std::string Texts::getTimeString(double time) const {
    return inWords(*this, split(time, false));
}

std::string Texts::getTimeStringDay(double time) const {
    return inWords(*this, split(time, true));
}

std::string Texts::getTimeStringSimple(double time) const {
    const Duration parts = split(time, false);
    // The days left over count as one more: 25 hours are 1.04 days, which gives 1 + 1 = 2.
    if (parts.hours >= kHoursShownAsDays)
        return format(ENUM_UI::DAY, saturatingAdd(wholeUnits(time / kDay), 1));
    std::string text;
    for (const int count : {parts.hours, parts.minutes, parts.seconds}) {
        if (count > 0) appendPart(text, ':', std::to_string(count));
    }
    return text;
}

// The position in the table is the offset from ETYPE1: type 20 is at index 5 and gives ETYPE1 + 5.
// A type outside the table gives ETYPE1, the same as type 0.
int getEquipTypeNum(int type) {
    constexpr std::array kTypes{0, 1, 2, 10, 11, 20, 21, 22, 30, 31};
    const auto* const found = std::ranges::find(kTypes, type);
    return ENUM_UI::ETYPE1 + (found == kTypes.end() ? 0 : static_cast<int>(found - kTypes.begin()));
}

}  // namespace sixfold
