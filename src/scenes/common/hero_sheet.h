#pragma once

#include <array>
#include <string>

#include "core/texts.h"
#include "engine/node.h"

// What every screen that describes a hero says in the same way.

namespace sixfold {

/// The value labels of a <hero-stats>, in the order of their captions from ENUM_UI::STR on.
constexpr std::array<const char*, 4> kStatLabels{"Str", "Wis", "Dex", "Luk"};

/// Strength, wisdom, dexterity and luck of any record that has them.
template <class Record>
auto fourStats(const Record& record) {
    return std::array{record.str, record.wis, record.dex, record.luk};
}

/// Writes plain numbers into a <hero-stats>.
void showHeroStats(Node& sheet, const std::array<int, 4>& stats);

/// Such as "3-star Ranger".
std::string gradeAndJob(const Texts& texts, int grade, int job);

/// A skill's description with its numbers filled in: the duration is in tenths of a second, the values in
/// hundredths.
std::string skillDescription(const Texts& texts, int ex, float skTime, const std::array<int, 3>& values);

}  // namespace sixfold
