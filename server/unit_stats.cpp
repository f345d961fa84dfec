#include "server/unit_stats.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "server/catalogue_checks.h"

namespace sixfold::server {
namespace {

// Percent of a hero's own attributes.
constexpr int kPerGradeUp = 20;
constexpr int kAtFullAffection = 20;
constexpr int kForMarriage = 10;

// Thousandths of a class's stat. A blow weighs attack against defence, so those may climb freely, while hit
// points lengthen every fight and climb slowly.
constexpr int kPerLevel = 20;
constexpr int kHpPerLevel = 8;
constexpr int kPerPoint = 5;
constexpr int kHpPerPoint = 2;

constexpr int kMagicType = 5;
// What the client's stat fields show.
constexpr std::int64_t kMostStat = 999'999'999;

// The largest attributes that the catalogue's bounds let a hero reach: its own grown by every grade, every
// reinforcement at a stone's most, a piece of the highest grade in each slot, and full affection and
// marriage on top. Each step below is worked out in int, so each must fit one.
constexpr std::int64_t kMostOwn =
    kAttribute.most * (100 + kPerGradeUp * (kGrades.most - 1)) / 100 + kReinforcements.most * kAttribute.most;
constexpr std::int64_t kMostBond = kAtFullAffection + kForMarriage;
constexpr std::int64_t kMostHero =
    kMostOwn + kEquipSlots * kEquipmentGrades.most * kAttribute.most + kMostOwn * kMostBond / 100;
// A unit is led by its main hero and three subs, each at most a whole share.
constexpr std::int64_t kMostLed = (1 + kSubHeroSlots) * kMostHero;
static_assert(kMostOwn * kMostBond <= std::numeric_limits<int>::max());
static_assert(kMostHero * 100 <= std::numeric_limits<int>::max());
static_assert(kSubHeroSlots * kMostHero * kPercent.most <= std::numeric_limits<int>::max());
static_assert(kPerPoint * 2 * kMostLed + kPerLevel * kLevels.most <= std::numeric_limits<int>::max());
// The scaling below is in 64 bits.
static_assert(kClassStat.most * (1000 + kPerPoint * 2 * kMostLed + kPerLevel * kLevels.most) * 1000 <
              std::numeric_limits<std::int64_t>::max() / 2);

}  // namespace

HeroStats heroStats(const Catalogue& catalogue, const HeroBuild& build) {
    Attributes own = catalogue.heroes.at(build.hero).attributes.percent(100 + kPerGradeUp * build.gradeUps);
    own += build.reinforcement;
    const int bond = kAtFullAffection * build.affection / catalogue.limits.maxAffection +
                     (build.married ? kForMarriage : 0);
    const Attributes fromAffection = own.percent(bond);

    Attributes total = own;
    for (const int piece : build.equipment) total += catalogue.equipment.at(piece).bonus;
    if (build.injury > 0) total = total.percent(100 - catalogue.injuries.at(build.injury).hurt);
    total += fromAffection;
    return {total, fromAffection};
}

UnitStats unitStats(const Catalogue& catalogue, const UnitBuild& build) {
    Attributes subs;
    for (const Attributes& sub : build.subHeroes) subs += sub;
    Attributes led = build.mainHero.percent(catalogue.limits.mainHeroShare);
    led += subs.percent(catalogue.limits.subHeroShare);

    const SoldierClass& soldiers = catalogue.classes.at(build.soldierClass);
    // A class's stat grows by thousandths and the stage's strength, and is held to what the client shows.
    const auto scaled = [&](int base, int growth) {
        return static_cast<int>(
            std::clamp<std::int64_t>(base * (1000LL + growth) * build.strength / 100'000, 1, kMostStat));
    };
    const auto grown = [&](int base, int points) {
        return scaled(base, kPerLevel * (build.level - 1) + kPerPoint * points);
    };
    const BattleStats& base = soldiers.stats;
    const BattleStats stats{.hp = scaled(base.hp, kHpPerLevel * (build.level - 1) + kHpPerPoint * led.str),
                            .atk = grown(base.atk, soldiers.type == kMagicType ? led.wis : led.str),
                            .hit = grown(base.hit, led.dex),
                            .cri = grown(base.cri, 2 * led.luk),
                            .par = grown(base.par, (led.dex + led.luk) / 2),
                            .sDef = grown(base.sDef, (led.str + led.dex) / 2),
                            .lDef = grown(base.lDef, led.wis),
                            .mov = base.mov,
                            .stamina = base.stamina};
    // A cannon's attack and a swordsman's cannot be compared, so power grows from a rating of the class.
    return {stats, grown(soldiers.power, (led.str + led.wis + led.dex + led.luk) / 3)};
}

}  // namespace sixfold::server
