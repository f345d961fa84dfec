/*
 * Turns one scenario text into a StoryLine and sorts its code into a kind. The fields are split
 * first, then the code is read, since it decides whether the choice fields are required too.
 */
#include "scenes/play/story_line.h"

#include <algorithm>
#include <vector>

#include "core/scene/widgets.h"

namespace sixfold::talk {
namespace {

// Begins with one empty field, so n separators always give n + 1 fields and "a##b" keeps its empty
// middle.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == '#') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Comparing after the cast rejects both a missing number and one that doesn't fit an int.
bool readNumber(const std::string& field, int& target) {
    const auto number = numberAfter("", field);
    target = static_cast<int>(number.value_or(0));
    return number == target;
}

}  // namespace

std::optional<StoryLine> StoryLine::parse(const std::string& text) {
    const std::vector<std::string> fields = split(text);
    if (fields.size() < 7) return std::nullopt;
    StoryLine line{0, fields[1], fields[2], fields[3], fields[4], fields[5]};
    if (!readNumber(fields[0], line.code) || !readNumber(fields[6], line.next1)) return std::nullopt;
    if (!line.isChoice()) return line;

    if (fields.size() < 10 || !readNumber(fields[7], line.next2)) return std::nullopt;
    line.choice1 = fields[8];
    line.choice2 = fields[9];
    return line;
}

// Each scenario has 1000 ids: scenario 3 starts at 10003000.
int StoryLine::firstOf(int scenario) {
    // Beyond these bounds the pack has no lines, so such a scenario ends at once.
    return 10000000 + std::clamp(scenario, -1, 10000) * 1000;
}

StoryLine::Kind StoryLine::kind() const {
    if (code == 77) return Kind::Name;
    if (code == 88) return Kind::OpeningChoice;
    if (code == 99) return Kind::OpeningText;
    // The special codes above match exactly. Night only adds 100, so 103 becomes 3, a FadeOut, but
    // 177 is Unknown.
    switch (atNight() ? code - 100 : code) {
        case 0: return Kind::Plain;
        case 1: return Kind::Question;
        case 2:
        case 12: return Kind::FadeInOut;
        case 3:
        case 13: return Kind::FadeOut;
        case 4:
        case 5:
        case 14:
        case 15: return Kind::FadeIn;
        default: return Kind::Unknown;
    }
}

}  // namespace sixfold::talk
