/*
 * Changes a player's heroes and units as play goes on, and lays them out as reply rows. Stats are
 * never stored: heroStats() gathers a build from the hero and the pieces that name it as wearer,
 * unitStats() feeds those totals into the unit's build, and the rows are made from the results.
 * The rows show injuries and trainings as the record has them, so advanceHeroes() has to run first
 * with the same time; otherwise a finished training still shows as running, with no time left.
 */
#include "server/army.h"

#include <fmt/core.h>

#include <algorithm>

#include "server/belongings.h"
#include "server/set_aside.h"

namespace sixfold::server {
namespace {

// What play writes ends within a wait of its start, but a clock set back may leave more than the client,
// which counts in 32 bits, can show.
Seconds timeLeft(Seconds end, Seconds now) {
    // An end of 1000 seen at 940 leaves 60, and seen at 1010 leaves 0 and not -10. An end of 0,
    // which marks no training, gives 0 as well.
    return std::clamp<Seconds>(end - now, 0, kLongestCountdown);
}

// Only "solIdx" and "solNowForm" are the unit's own values. The rest is looked up through its
// class, and the class's type, so a changed catalogue shows without touching the record.
Row soldierCells(const Catalogue& catalogue, const Unit& unit) {
    const SoldierClass& soldiers = catalogue.classes.at(unit.soldierClass);
    const SoldierType& type = catalogue.soldierTypes.at(soldiers.type);
    const Weapon& weapon = soldiers.weapon;
    Row row{{"solIdx", unit.id},
            {"solClass", soldiers.id},
            {"solName", soldiers.nameText()},
            {"solEx", soldiers.exText()},
            {"solImg", soldiers.image()},
            {"solTier", soldiers.tier},
            {"solTIdx", type.id},
            {"solTName", type.nameText()},
            {"solTEx", type.exText()},
            {"solTImg", std::to_string(type.id)},
            {"solNowForm", unit.formation},
            {"solAtkKind", weapon.atkKind},
            {"solAtkStyle", weapon.atkStyle},
            {"solAtkType", weapon.atkType},
            {"solHitType", weapon.hitType},
            {"sRange", weapon.searchRange},
            {"sPosX", weapon.searchPosX},
            {"aRange", weapon.range},
            {"aTime", weapon.time},
            {"aSizeX", weapon.sizeX},
            {"aSizeZ", weapon.sizeZ},
            {"aPosX", weapon.posX}};
    // The cells count from 1 and the formations from 0, so "solTForm1" holds formations[0].
    for (int form = 0; form < kFormations; ++form)
        row.add(fmt::format("solTForm{}", form + 1), type.formations[form]);
    return row;
}

}  // namespace

// The hero must be new to the player: the assignment below puts a fresh hero in place of one
// already there, with its upgrades lost. The result refers to the unit inside the player, so
// changes made through it are kept.
Unit& addHero(const Catalogue& catalogue, Player& player, int heroId) {
    const HeroDef& def = catalogue.heroes.at(heroId);
    player.heroes[heroId] = {.id = heroId};
    player.skins.insert(def.skins.front().id());
    // The same id serves as the key and as the unit's own id, so it is drawn once and used for
    // both.
    const int unitId = player.newUnitId();
    return player.units[unitId] = {
               .id = unitId, .heroes = {heroId, kNone, kNone, kNone}, .soldierClass = def.soldierClass};
}

// An end that equals `now` counts as over. Calling again with the same time changes nothing, since
// each finished wait is cleared on the first call.
void advanceHeroes(Player& player, Seconds now) {
    for (auto& [id, hero] : player.heroes) {
        if (hero.health > 0 && hero.healsAt <= now) hero.health = 0;
        // Zero means that no training runs. Without the first test it would pass for an end long
        // gone, and each call would give a free level.
        if (hero.skillUpEndsAt != 0 && hero.skillUpEndsAt <= now) {
            hero.skillUpEndsAt = 0;
            // A training begun under a catalogue of more levels may end past the widest that any has.
            hero.skillLevel = std::min(hero.skillLevel + 1, static_cast<int>(kSkillLevels.most));
        }
    }
}

// A unit at or past the last level, as a catalogue of fewer levels leaves it, keeps the experience it has
// for a catalogue of more.
int addExperience(const Catalogue& catalogue, Unit& unit, std::int64_t exp) {
    // Kept to work out the gain, as the loop raises the level in place.
    const int before = unit.level;
    if (unit.level >= catalogue.maxLevel()) return 0;
    // A unit stores only its progress within the current level, so that is added to the gain
    // before any level is paid for.
    exp += unit.exp;
    // A level's experience is the price of leaving it. Where levels 1 and 2 cost 100 and 150, a
    // unit at level 1 with 30 that gains 250 has 280, pays 100 and then 150, and ends at level 3
    // with 30 left and 2 returned. The price is read before the increment takes effect, so it is
    // that of the level being left.
    while (unit.level < catalogue.maxLevel() && exp >= catalogue.level(unit.level).exp)
        exp -= catalogue.level(unit.level++).exp;
    // Reaching the last level drops what is left over, as there is nothing more to pay for. Below
    // it the 64-bit rest is capped before it is narrowed to an int.
    unit.exp =
        unit.level < catalogue.maxLevel() ? static_cast<int>(std::min<std::int64_t>(exp, kIntMost)) : 0;
    return unit.level - before;
}

// The first place belongs to the commander and is skipped, so a hero who only leads a unit does
// not count.
bool servesAsSubHero(const Player& player, int heroId) {
    return anyUnit(player, [&](const Unit& unit) {
        return std::find(unit.heroes.begin() + 1, unit.heroes.end(), heroId) != unit.heroes.end();
    });
}

int gradeOf(const Catalogue& catalogue, const Hero& hero) {
    return catalogue.heroes.at(hero.id).grade + hero.gradeUps;
}

// The number is an index from 0: with three skins, 2 gives the last and 3 falls back to the first.
// The result refers into the catalogue and must not outlive it.
const SkinDef& skinOf(const Catalogue& catalogue, const Hero& hero) {
    const std::vector<SkinDef>& skins = catalogue.heroes.at(hero.id).skins;
    // A skin that the catalogue no longer has is kept in the record, for one that has it again.
    return hero.skinNumber < std::ssize(skins) ? skins[hero.skinNumber] : skins.front();
}

HeroStats heroStats(const Catalogue& catalogue, const Player& player, const Hero& hero) {
    HeroBuild build{.hero = hero.id,
                    .gradeUps = hero.gradeUps,
                    .reinforcement = hero.reinforced,
                    .affection = hero.affection,
                    .married = hero.married,
                    .injury = hero.health};
    // A hero holds no list of pieces; each piece names its wearer, so all of them are searched.
    // The build takes the kind, since the bonus belongs to the kind and not to the single piece.
    for (const auto& [id, piece] : player.equipment)
        if (piece.wearer == hero.id) build.equipment.push_back(piece.kind);
    return heroStats(catalogue, build);
}

UnitStats unitStats(const Catalogue& catalogue, const Player& player, const Unit& unit, int strength) {
    UnitBuild build{.soldierClass = unit.soldierClass, .level = unit.level, .strength = strength};
    // Empty places are skipped and the order of the others is kept: {7, kNone, 9, kNone} gives
    // main hero 7 and one sub hero, 9. Each hero named here must be among the player's heroes,
    // where the lookup expects it.
    for (const int id : unit.heroes) {
        if (id == kNone) continue;
        const Attributes total = heroStats(catalogue, player, player.heroes.at(id)).total;
        if (id == unit.heroes.front())
            build.mainHero = total;
        else
            build.subHeroes.push_back(total);
    }
    return unitStats(catalogue, build);
}

Row unitRow(const Catalogue& catalogue, const Player& player, const Unit& unit, int strength) {
    const auto [stats, power] = unitStats(catalogue, player, unit, strength);
    // The "pos" cell is 1 for a starter, 2 for a reserve and 0 for neither; a unit marked as both
    // counts as a starter. "sHeroCount" is the number of sub places that the level allows, not how
    // many are filled.
    return Row{{"index", unit.id},
               {"lv", unit.level},
               {"exp", unit.exp},
               {"state", 0},
               {"pos", unit.starter   ? 1
                       : unit.reserve ? 2
                                      : 0},
               {"mHero", unit.heroes[0]},
               {"sHero1", unit.heroes[1]},
               {"sHero2", unit.heroes[2]},
               {"sHero3", unit.heroes[3]},
               {"sHeroCount", catalogue.level(unit.level).subSlots},
               {"power", power},
               {"hp", stats.hp},
               {"atk", stats.atk},
               {"hit", stats.hit},
               {"cri", stats.cri},
               {"par", stats.par},
               {"sDef", stats.sDef},
               {"lDef", stats.lDef},
               {"mov", stats.mov},
               {"stamina", stats.stamina}}
        .add(soldierCells(catalogue, unit));
}

Row unitListRow(const Catalogue& catalogue, const Player& player, const Unit& unit, int strength) {
    Row row = unitRow(catalogue, player, unit, strength);
    for (size_t slot = 0; slot < unit.heroes.size(); ++slot) {
        // These keys put the number before the word, unlike the ids in unitRow(): the sub hero in
        // slot 2 has its id in "sHero2" but its picture in "s2HeroImg".
        const std::string key = slot == 0 ? "mHero" : fmt::format("s{}Hero", slot);
        // An empty place has no hero to look up. Its cells are still written, with fillers, so
        // every row of a list has the same cells.
        const Hero* hero = unit.heroes[slot] == kNone ? nullptr : &player.heroes.at(unit.heroes[slot]);
        row.add(key + "Img", hero ? skinOf(catalogue, *hero).image1() : "-1")
            .add(key + "Name", hero ? catalogue.heroes.at(hero->id).nameText() : kNone)
            .add(key + "Rein", hero ? hero->rein : 0)
            .add(key + "Grade", hero ? gradeOf(catalogue, *hero) : 0)
            .add(key + "Health", hero ? hero->health : 0);
    }
    return row;
}

// `idx` goes into "skill" as well, so the matching skillRow() must be given the same number for
// the two to meet.
Row heroRow(const Catalogue& catalogue, const Player& player, const Hero& hero, int idx, Seconds now) {
    const HeroDef& def = catalogue.heroes.at(hero.id);
    const SkinDef& skin = skinOf(catalogue, hero);
    // Null when the catalogue has no injury of that number. The name, hurt and time then take
    // their fillers, while "health" still shows the stored number.
    const Injury* injury = catalogue.injuries.find(hero.health);
    const HeroStats stats = heroStats(catalogue, player, hero);
    Row row{{"idx", idx},
            {"hIdx", hero.id},
            {"skill", idx},
            {"kind", def.hasAffection() ? 1 : 0},
            {"job", def.job},
            {"sex", def.sex},
            {"name", def.nameText()},
            {"ex", def.exText()},
            {"grade", gradeOf(catalogue, hero)},
            {"bGrade", def.grade},
            {"pGrade", hero.gradeUps},
            {"rItemIdx", def.soulItem},
            {"rein", hero.rein},
            {"skin", skin.id()},
            {"skinNum", skin.number},
            {"main", player.mainHero == hero.id ? 1 : 0},
            {"state", 0},
            {"sTime", 0},
            {"health", hero.health},
            {"heName", injury ? injury->nameText() : kNone},
            {"hurt", injury ? injury->hurt : 0},
            {"hTime", injury ? timeLeft(hero.healsAt, now) : 0},
            {"marry", hero.married ? 1 : 0},
            {"affection", hero.affection},
            {"fGift", def.favouriteGift}};
    // Both sets of attributes use the same four names, so the share that comes from affection
    // needs its prefix to stay apart from the total.
    row.add(pictureCells(skin))
        .add(attributeCells(stats.total))
        .add(attributeCells(stats.fromAffection, "af_"));
    // Slots count from 0 and cells from 1. Each cell holds the id of the worn piece, or kNone for
    // a bare slot.
    for (int slot = 0; slot < kEquipSlots; ++slot)
        row.add(fmt::format("e{}", slot + 1), wornPiece(catalogue, player, hero.id, slot));
    return row;
}

Row skillRow(const Catalogue& catalogue, const Hero& hero, int idx, Seconds now) {
    const SkillDef& skill = catalogue.skills.at(catalogue.heroes.at(hero.id).skill);
    // "hIdx" repeats the place in the reply here, whereas in heroRow() it is the hero's catalogue
    // id. The values are those of the present level, also while a training for the next one runs.
    return {{"idx", idx},
            {"hIdx", idx},
            {"sIdx", skill.id},
            {"lv", hero.skillLevel},
            {"maxLv", catalogue.maxSkillLevel()},
            {"state", hero.skillUpEndsAt != 0 ? 1 : 0},
            {"stTime", timeLeft(hero.skillUpEndsAt, now)},
            {"type", 1},
            {"name", skill.nameText()},
            {"ex", skill.exText()},
            {"img", std::to_string(skill.id)},
            {"val1", skill.val1(hero.skillLevel)},
            {"val2", skill.val2(hero.skillLevel)},
            {"val3", 0},
            {"fTime", skill.firstTime},
            {"rTime", skill.reuseTime},
            {"skTime", skill.duration}};
}

}  // namespace sixfold::server
