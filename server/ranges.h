#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "server/clock.h"

namespace sixfold::server {

// The widest ranges that any catalogue may declare, from what play does with the values. The catalogue's
// loaders read each field under one of them, or under a narrower rule of their own (catalogue_checks.h), and
// a stored record is checked against them (record_meaning.h). A record is never checked against the limits
// of the catalogue it is played under: one that lowers a limit would turn every record that reached the old
// one into damage.

// A whole number's range, both ends included.
struct Bounds {
    std::int64_t least = 0;
    std::int64_t most = 0;
    // Where an end comes from when another field sets it, as a limit of growth.json does.
    std::string_view from;

    bool holds(std::int64_t value) const { return least <= value && value <= most; }
    // "it must be from 0 to 99".
    std::string rule() const;
};

inline constexpr int kIntMost = std::numeric_limits<int>::max();

// What a player may hold of a balance or a stack: well short of what the client's numbers can hold.
inline constexpr std::int64_t kMostHeld = 999'999'999;

// An amount that a player is given, a price or a cost: no more than a player may hold.
inline constexpr Bounds kAmount{1, kMostHeld};
inline constexpr Bounds kPrice{0, kMostHeld};
inline constexpr Bounds kPercent{0, 100};
// A weight of a draw; the total is checked against int's range by requireWeights.
inline constexpr Bounds kWeight{0, kIntMost};
// A period or a wait. The client keeps times as 32-bit seconds, which run out in 2038: a year on from now
// stays well inside them.
inline constexpr Bounds kSecondsWait{0, 366 * kDay};
// Text ids of the client's packs, which it reads into 32-bit fields.
inline constexpr Bounds kTextId{1, 99'999'999};

// Ids are bounded so that the text ids and the picture names grown from them never meet another's: a hero's
// name is 10000 + id below the soldier types' 20000, an item's 32000 + id below its description's 33000.
inline constexpr Bounds kHeroIds{1, 9'999};
// A stage's id: a difficulty's stages within its hundred, and a dungeon's floors within its thousand.
inline constexpr Bounds kStageIds{1, 9'999};
inline constexpr Bounds kItemIds{1, 999};
inline constexpr Bounds kSmallIds{0, 999};  // skills, soldier types and classes
// A hero's skins are numbered in the last two digits of the skin's id.
inline constexpr Bounds kSkinCount{1, 100};
// A type's pieces are numbered by grade within its ten ids, the first of which is the type's own.
inline constexpr Bounds kEquipmentGrades{1, 9};

// What a hero's attributes grow by in play, and so what a unit's stats are worked out from. With the most of
// each, a hero's attributes stay below 2 million and a unit's led attributes below 7 million, so that no sum
// or percent of them passes an int: see unitStats and heroStats. A level's, a grade's and a share's growth
// then scale a class's stats in 64 bits, and the result is held within what the client shows.
inline constexpr Bounds kAttribute{0, 9'999};  // a hero's own, a stone's roll, a piece's bonus for each grade
inline constexpr Bounds kGrades{1, 10};
inline constexpr Bounds kReinforcements{0, 100};
inline constexpr Bounds kAffection{1, 1'000'000};  // hundredths
inline constexpr Bounds kLevels{1, 1000};
inline constexpr Bounds kClassStat{0, 1'000'000};
// Percent that one soldier type deals to, or takes from, another.
inline constexpr Bounds kMatchup{0, 1000};
// A skill's values in hundredths: with a level of at most 1000, base and growth stay below 2^31.
inline constexpr Bounds kSkillBase{0, 1'000'000};
inline constexpr Bounds kSkillPerLevel{0, 100'000};

// Tables are read whole at start; none needs more rows than this, and a larger count is refused before its
// rows are read.
inline constexpr Bounds kRows{0, 1000};
inline constexpr Bounds kSomeRows{1, 1000};

// --- What a stored record holds, by the same ranges. ---

// A moment, in seconds since 1970: up to the end of the year 9999, which every date that the server writes
// out can spell and every difference of two moments holds in 64 bits. What the client is shown of one is a
// wait, held within kSecondsWait.
inline constexpr Bounds kMoments{0, 253'402'300'799};
// A day, a week or another period counted from 1970, or none yet.
inline constexpr Bounds kPeriods{-1, kIntMost};
// How often something was done: a count that play raises by one at a time.
inline constexpr Bounds kTimesDone{0, kIntMost};
// A deed that quests count; spending may add up to what a player may hold each time, which 64 bits outlast.
inline constexpr Bounds kDeedCounts{0, std::int64_t{1} << 62};
// A hero's grade is its catalogue's base grade and its promotions; a catalogue may give it any base grade.
inline constexpr Bounds kGradeUps{0, kGrades.most - kGrades.least};
// A skill trains from level 1 to one past the catalogue's last row of skill-ups.
inline constexpr Bounds kSkillLevels{1, kRows.most + 1};
// What reinforcement can add to one attribute: the most of each roll, for as many as a hero may take.
inline constexpr Bounds kReinforced{0, kReinforcements.most* kAttribute.most};
// The serials of pieces and letters, and the units' numbers.
inline constexpr Bounds kSerials{1, kIntMost};

}  // namespace sixfold::server
