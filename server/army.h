#pragma once

#include "server/catalogue.h"
#include "server/player.h"
#include "server/reply.h"
#include "server/unit_stats.h"

namespace sixfold::server {

// Adds a hero that the player lacks, with the first skin and the unit that the hero commands.
Unit& addHero(const Catalogue& catalogue, Player& player, int heroId);
// Ends the injuries and skill-ups whose time is up.
void advanceHeroes(Player& player, Seconds now);
// Returns the levels gained.
int addExperience(const Catalogue& catalogue, Unit& unit, std::int64_t exp);

// While a hero serves another as a sub hero, the hero's own unit is in no list. A unit set aside keeps its
// sub heroes in its service.
bool servesAsSubHero(const Player& player, int heroId);
int gradeOf(const Catalogue& catalogue, const Hero& hero);
const SkinDef& skinOf(const Catalogue& catalogue, const Hero& hero);

HeroStats heroStats(const Catalogue& catalogue, const Player& player, const Hero& hero);
UnitStats unitStats(const Catalogue& catalogue, const Player& player, const Unit& unit, int strength = 100);

// A unit with its hero ids, soldiers, weapon and stats: all that the detail screen and a battle read, but
// for the battle's "uIdx" and "side".
Row unitRow(const Catalogue& catalogue, const Player& player, const Unit& unit, int strength = 100);
// The same with each hero's portrait, name, reinforcement, grade and health, as lists of units show them.
Row unitListRow(const Catalogue& catalogue, const Player& player, const Unit& unit, int strength = 100);
// A hero as the detail screen and a battle read it. `idx` names the hero and its skill within the reply.
Row heroRow(const Catalogue& catalogue, const Player& player, const Hero& hero, int idx, Seconds now);
Row skillRow(const Catalogue& catalogue, const Hero& hero, int idx, Seconds now);

}  // namespace sixfold::server
