/*
 * Builds texts for display. formatArguments() copies a pattern and replaces its numbered
 * placeholders, with commas between thousands on request; the stat functions compare two values
 * and wrap the text in a colour tag.
 */
#include "core/text_format.h"

#include <fmt/core.h>

#include <optional>

#include "core/numbers.h"

namespace sixfold {
namespace {

constexpr std::string_view kGroupedSuffix = ":n0";

std::string groupDigits(std::string number) {
    const std::size_t firstDigit = number.starts_with('-') ? 1 : 0;
    // Works from the right, so that an insertion does not shift the places still to come:
    // "-1234567" becomes "-1234,567", then "-1,234,567". The sign is not counted as a digit.
    for (std::size_t end = number.size(); end > firstDigit + 3; end -= 3) number.insert(end - 3, 1, ',');
    return number;
}

/// What stands for the placeholder whose inside is `field`, if it is one.
std::optional<std::string> fillPlaceholder(std::string_view field,
                                           std::initializer_list<TextArgument> arguments) {
    const bool group = field.ends_with(kGroupedSuffix);
    if (group) field.remove_suffix(kGroupedSuffix.size());
    // A field that is no number becomes -1, which has no argument, so the placeholder stays in the
    // text as written.
    const TextArgument* argument = elementAt(arguments, parseNumber(field).value_or(-1));
    if (!argument) return std::nullopt;
    // Only integers are grouped, since groupDigits() would count a decimal point as a digit.
    return group && argument->isInteger ? groupDigits(argument->text) : argument->text;
}

}  // namespace

TextArgument::TextArgument(float value) : text(fmt::format("{}", value)) {}

TextArgument::TextArgument(double value) : text(fmt::format("{}", value)) {}

std::string formatArguments(std::string_view pattern, std::initializer_list<TextArgument> arguments) {
    std::string result;
    for (std::size_t close = 0; (close = pattern.find('}')) != std::string_view::npos;) {
        // The nearest brace before the closing one counts. With the argument 5, "Lv {0} {x}" gives
        // "Lv 5 {x}". Filled text goes straight to the result and is not searched for placeholders
        // again.
        const std::size_t open = pattern.rfind('{', close);
        std::optional<std::string> filled;
        if (open != std::string_view::npos) {
            filled = fillPlaceholder(pattern.substr(open + 1, close - open - 1), arguments);
        }
        result += pattern.substr(0, filled ? open : close + 1);
        if (filled) result += *filled;
        pattern.remove_prefix(close + 1);
    }
    result += pattern;
    return result;
}

std::string withLineBreaks(std::string text) {
    // Looks for a backslash followed by the letter n, two characters in the text, and puts one
    // line break in their place.
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, 1, '\n');
    return text;
}

std::string grouped(std::int64_t number) {
    return groupDigits(std::to_string(number));
}

std::string coloured(std::string_view text, std::string_view colour) {
    return fmt::format("<color={}>{}</color>", colour, text);
}

// Green when `nVal` is the higher, red when it is the lower, no tag when they are equal: 10 and 12
// give green.
std::string setStatTextString(float sVal, float nVal, std::string_view text) {
    if (sVal < nVal) return coloured(text, "#00ff00");
    if (sVal > nVal) return coloured(text, "#ff0000");
    return std::string(text);
}

std::string setStatText(float sVal, float nVal) {
    return setStatTextString(sVal, nVal, std::to_string(wholePart(nVal)));
}

}  // namespace sixfold
