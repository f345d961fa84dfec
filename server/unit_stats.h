#pragma once

#include <vector>

#include "server/catalogue.h"

namespace sixfold::server {

// What has become of a hero since joining. Left at its defaults, it describes a fresh hero or a villain.
struct HeroBuild {
    int hero = 0;
    int gradeUps = 0;
    Attributes reinforcement;
    std::vector<int> equipment;  // catalogue ids
    int affection = 0;
    bool married = false;
    int injury = 0;
};

struct HeroStats {
    Attributes total;
    Attributes fromAffection;  // the part of `total` that is owed to affection and marriage
};

struct UnitBuild {
    int soldierClass = 0;
    int level = 1;
    Attributes mainHero;
    std::vector<Attributes> subHeroes;
    int strength = 100;  // percent; lets a stage make an army weaker or stronger than its level
};

struct UnitStats {
    BattleStats stats;
    int power = 0;
};

HeroStats heroStats(const Catalogue& catalogue, const HeroBuild& build);
UnitStats unitStats(const Catalogue& catalogue, const UnitBuild& build);

}  // namespace sixfold::server
