#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sixfold {

/// One argument of formatText(), already turned into text.
struct TextArgument {
    TextArgument(std::string_view value) : text(value) {}
    TextArgument(std::integral auto value) : text(std::to_string(value)), isInteger(true) {}
    TextArgument(float value);
    TextArgument(double value);

    std::string text;
    bool isInteger = false;
};

std::string formatArguments(std::string_view pattern, std::initializer_list<TextArgument> arguments);

/// Fills "{0}", "{1}"... with texts and numbers; "{0:n0}" groups an integer's digits. It cannot fail: an
/// unknown index or a stray brace stays as it is, and what an argument holds is not scanned again.
template <class... Arguments>
std::string formatText(std::string_view pattern, const Arguments&... arguments) {
    return formatArguments(pattern, {TextArgument(arguments)...});
}

/// 1234567 as "1,234,567".
std::string grouped(std::int64_t number);

/// Turns each backslash-n pair into a line break.
std::string withLineBreaks(std::string text);

/// `text` in a colour tag; `colour` is as "#00ff00".
std::string coloured(std::string_view text, std::string_view colour);

/// `text` in green when a stat rises from `sVal` to `nVal`, in red when it falls, and otherwise plain.
std::string setStatTextString(float sVal, float nVal, std::string_view text);
/// The whole part of the new value `nVal`, coloured in the same way.
std::string setStatText(float sVal, float nVal);

}  // namespace sixfold
