#include "server/catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "server/unit_stats.h"

namespace sixfold::server {
namespace {

class CatalogueTest : public testing::Test {
protected:
    const Catalogue catalogue =
        Catalogue::load(std::filesystem::canonical("/proc/self/exe").parent_path() / "../assets/catalogue");
};

TEST_F(CatalogueTest, EveryHeroHasWhatTheScreensAskFor) {
    std::set<int> skillsInUse;
    for (const HeroDef& hero : catalogue.heroes) {
        SCOPED_TRACE(hero.id);
        EXPECT_TRUE(catalogue.classes.find(hero.soldierClass));
        EXPECT_TRUE(catalogue.skills.find(hero.skill));
        if (!hero.playable()) continue;
        skillsInUse.insert(hero.skill);
        EXPECT_EQ(hero.grade + std::ssize(catalogue.grades.at(hero.grade).steps), catalogue.limits.maxGrade);
        EXPECT_EQ(catalogue.gifts.find(hero.favouriteGift) != nullptr, hero.id != kPlayerHero);
    }
    EXPECT_EQ(skillsInUse.size(), catalogue.skills.size());
}

// The client ends an attack cycle before it tests for the strike, so too short a cycle never deals a blow.
TEST_F(CatalogueTest, EveryClassStrikesEvenWhenHastened) {
    constexpr int kHaste = 12;
    const int haste = catalogue.skills.at(kHaste).val1(catalogue.maxSkillLevel());
    for (const SoldierClass& soldiers : catalogue.classes) {
        const int wholeSecondsSaved = soldiers.weapon.time * haste / 100'000;
        const int latestStrike = soldiers.weapon.atkType == 1 ? 20 : 10;
        EXPECT_GT(soldiers.weapon.time - 10 * wholeSecondsSaved, latestStrike) << soldiers.id;
    }
}

TEST_F(CatalogueTest, EveryKindOfCareShowsInTheUnit) {
    const auto power = [&](const HeroBuild& hero, UnitBuild unit = {.soldierClass = 4}) {
        unit.mainHero = heroStats(catalogue, hero).total;
        return unitStats(catalogue, unit).power;
    };
    const int fresh = power({.hero = 1300});
    EXPECT_GT(power({.hero = 1300, .gradeUps = 1}), fresh);
    EXPECT_GT(power({.hero = 1300, .reinforcement = {.dex = 3}}), fresh);
    EXPECT_GT(power({.hero = 1300, .equipment = {1021}}), fresh);
    EXPECT_GT(power({.hero = 1300, .affection = 10000}), fresh);
    EXPECT_GT(power({.hero = 1300, .affection = 10000, .married = true}),
              power({.hero = 1300, .affection = 10000}));
    EXPECT_LT(power({.hero = 1300, .injury = 1}), fresh);
    EXPECT_GT(power({.hero = 1300}, {.soldierClass = 4, .level = 2}), fresh);
    EXPECT_GT(power({.hero = 1300}, {.soldierClass = 9}), fresh);
    EXPECT_GT(power({.hero = 1300}, {.soldierClass = 4, .subHeroes = {{20, 10, 14, 12}}}), fresh);
}

// Gifts are given one at a time until the hero's affection is full, and manuals until the unit's level is:
// one that brought neither nearer would let a single press run through a stack of a billion.
TEST_F(CatalogueTest, EveryGiftAndManualBringsItsEndNearer) {
    for (const Gift& gift : catalogue.gifts) {
        EXPECT_GE(gift.plain[0], 1) << gift.id;
        EXPECT_GE(gift.favourite[0], 1) << gift.id;
    }
    for (const ItemDef& item : catalogue.items) {
        if (item.kind == ItemKind::kManual) {
            EXPECT_GE(item.value, 1) << item.id;
        }
    }
}

}  // namespace
}  // namespace sixfold::server
