/*
 * Compares the two armies handed to the battle by four averages and lists those in which the
 * player's side is lower. Equal averages give no advice.
 */
#include "scenes/battle/hud/defeat_advice.h"

namespace sixfold::battle {
namespace {

SIDE sideOf(const unitStr& unit) {
    return unit.side;
}

SIDE sideOf(const hero& subject) {
    return subject.idx >= 1 ? SIDE::MY : SIDE::ENEMY;
}

/// False when either side has nobody.
template <class Record>
bool behindOnAverage(const std::vector<Record>& records, int Record::*measure) {
    struct Tally {
        double sum = 0, count = 0;
    } ours, theirs;
    for (const Record& record : records) {
        if (record.idx == -1) continue;
        Tally& tally = sideOf(record) == SIDE::MY ? ours : theirs;
        tally.sum += record.*measure;
        ++tally.count;
    }
    // Multiplying crosswise avoids a division; a side with no records makes both products 0 and
    // the result false. Own levels 4 and 6 against 5, 6 and 7 give 10 * 3 = 30 < 18 * 2 = 36, so
    // the player is behind.
    return ours.sum * theirs.count < theirs.sum * ours.count;
}

}  // namespace

std::vector<Weakness> weaknessesOf(const HandOver& armies) {
    std::vector<Weakness> found;
    if (behindOnAverage(armies.sUnit, &unitStr::lv)) found.push_back(Weakness::UnitLevel);
    if (behindOnAverage(armies.sUnit, &unitStr::cTier)) found.push_back(Weakness::SoldierTier);
    if (behindOnAverage(armies.sHero, &hero::grade)) found.push_back(Weakness::HeroGrade);
    if (behindOnAverage(armies.sHero, &hero::rein)) found.push_back(Weakness::HeroReinforcement);
    return found;
}

}  // namespace sixfold::battle
