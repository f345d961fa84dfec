/*
 * Formats a hero's stats, grade and job, and skill text for whichever screen shows them.
 */
#include "scenes/common/hero_sheet.h"

#include "core/numbers.h"

namespace sixfold {

void showHeroStats(Node& sheet, const std::array<int, 4>& stats) {
    for (std::size_t i = 0; i < stats.size(); ++i) sheet[kStatLabels[i]].setNumber(stats[i]);
}

std::string gradeAndJob(const Texts& texts, int grade, int job) {
    // Job texts follow JOB1 in sequence, so job 2 takes the id JOB1 + 2.
    return texts.format(ENUM_UI::STARNJOB, grade, texts.getText(saturatingAdd(ENUM_UI::JOB1, job)));
}

std::string skillDescription(const Texts& texts, int ex, float skTime, const std::array<int, 3>& values) {
    // A value of 150 reads as 1.5, and a `skTime` of 35 as 3.5.
    const auto value = [&](std::size_t i) { return static_cast<float>(values[i]) / 100; };
    return texts.format(ex, skTime / 10, value(0), value(1), value(2));
}

}  // namespace sixfold
