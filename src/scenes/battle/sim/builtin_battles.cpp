/*
 * Builds the hand-overs of two ready-made battles, a test and a tutorial, from constant tables.
 * The add functions turn a row into a record at the end of its list, and the set functions fill in
 * what differs between the battles. Records are linked by position: the row number of a unit or
 * skill becomes its idx, and kFirstHero plus that number names its hero. Moving, inserting or
 * removing a row therefore changes who leads which unit, who owns which skill and on which side a
 * unit fights.
 */
#include "scenes/battle/sim/builtin_battles.h"

#include <string>

namespace sixfold::battle {
namespace {

// Rows fill these fields by position, so a field put in between shifts the values after it, often
// without an error, as nearly all are plain numbers. The first test row reads as 600 hit points, a
// search range of 100, an attack time of 2.5 seconds and a hit box of 90 by 80 laid 40 ahead of
// the soldier.
struct UnitRow {
    int type, soldierClass;
    const char* image;
    int formation;
    struct {
        int kind, style, type, hitType;
    } attack;
    struct {
        int hp, atk, hit, cri, par, sDef, lDef, mov, moral, stamina;
    } stats;
    struct {
        float search, searchPosX, range, time, sizeX, sizeZ, posX;
    } reach;
};

// The two places are written as x, y pairs, while hero has both x before both y; addHero matches
// them by name. Units and skills refer to idx, whereas hIdx gives the numbers of the hero's texts
// and may repeat. The last field is the idx of a skill record, and -1 matches none.
struct HeroRow {
    int idx, hIdx, job;
    const char *image1, *image2;
    int px1, py1, px2, py2;
    int str, dex, wis, luk;
    int skill;
};

// Holds neither id nor owner, since addSkill derives both from the row's place.
struct SkillRow {
    int kind, level;
    float startTime, refreshTime, skillTime;
};

// Unit k is led by the hero with this idx + k, who owns skill k.
constexpr int kFirstHero = 10;

// clang-format off
constexpr UnitRow kTestUnits[] = {
    {1, 16, "16", 2, {0, 0, 0, 0}, {600, 100, 100, 100, 70, 120, 140, 100, 100, 100}, {100, 10, 0, 2.5f, 90, 80, 40}},
    {2, 17, "17", 1, {0, 0, 0, 0}, {500, 110, 80, 120, 100, 90, 70, 130, 100, 100}, {100, 10, 0, 3.5f, 100, 60, 55}},
    {3, 18, "18", 3, {0, 0, 0, 0}, {550, 120, 90, 110, 90, 120, 100, 90, 100, 100}, {100, 10, 0, 3, 110, 40, 60}},
    {4, 19, "19", 0, {0, 2, 1, 0}, {400, 90, 90, 150, 110, 60, 80, 110, 100, 100}, {1200, 0, 1200, 5, 80, 60, 0}},
    {5, 20, "20", 0, {1, 2, 1, 1}, {300, 600, 90, 160, 60, 70, 110, 0, 100, 100}, {3600, 0, 3600, 15, 240, 240, 0}},
    {2, 17, "17", 3, {0, 0, 0, 0}, {500, 110, 80, 120, 100, 90, 70, 130, 100, 100}, {100, 10, 0, 3.5f, 100, 60, 55}},
    {1, 115, "100", 2, {0, 0, 0, 0}, {600, 100, 100, 100, 70, 120, 140, 100, 100, 100}, {100, 10, 0, 2.5f, 80, 80, 50}},
    {2, 116, "101", 1, {0, 0, 0, 0}, {500, 110, 80, 120, 100, 90, 70, 100, 90, 120}, {100, 10, 0, 3.5f, 90, 60, 55}},
    {3, 117, "102", 3, {0, 0, 0, 0}, {550, 120, 90, 120, 90, 120, 100, 90, 100, 100}, {100, 10, 0, 3, 100, 40, 60}},
    {4, 118, "103", 0, {0, 2, 1, 0}, {400, 90, 90, 150, 110, 60, 80, 110, 100, 100}, {1200, 0, 1200, 5, 80, 60, 0}},
    {5, 119, "104", 0, {0, 1, 1, 1}, {300, 240, 100, 180, 60, 70, 110, 50, 100, 100}, {1600, 0, 1600, 15, 90, 90, 0}},
    {4, 118, "103", 0, {0, 2, 1, 0}, {400, 90, 90, 150, 110, 60, 80, 110, 100, 100}, {1200, 0, 1200, 5, 80, 60, 0}},
};
// The first twelve lead the units in order, and each names the skill with his own row number,
// which is how addSkill will number it. The last four lead no unit and have no skill; setTest puts
// them among the soldiers of other heroes.
constexpr HeroRow kTestHeroes[] = {
    {10, 112, 0, "4001000", "4001001", -40, -150, 0, -130, 20, 20, 10, 15, 0},
    {11, 222, 1, "4101000", "4101001", -60, -160, -60, -170, 20, 10, 15, 15, 1},
    {12, 108, 2, "4202000", "4202001", 90, -110, 120, -80, 20, 20, 10, 10, 2},
    {13, 309, 3, "1300000", "1300001", 50, -130, -10, -130, 15, 25, 10, 15, 3},
    {14, 411, 4, "4401000", "4401001", -30, -160, -30, -160, 10, 15, 25, 15, 4},
    {15, 221, 1, "4102000", "4102001", 20, -150, 20, -70, 20, 10, 15, 15, 5},
    {16, 700, 0, "5001000", "-1", 130, -160, 130, -160, 20, 20, 10, 15, 6},
    {17, 701, 1, "5101000", "-1", 10, -160, 10, -170, 20, 10, 15, 15, 7},
    {18, 803, 2, "5210000", "-1", 0, -140, 0, -140, 20, 20, 10, 10, 8},
    {19, 702, 3, "5301000", "-1", 0, -160, 0, -160, 15, 25, 10, 15, 9},
    {20, 703, 4, "5401000", "-1", 10, -140, 10, -140, 10, 15, 25, 15, 10},
    {21, 804, 4, "5410000", "-1", 0, -140, 0, -140, 10, 10, 25, 15, 11},
    {30, 101, 1, "3002000", "-1", -150, -180, 0, -160, 20, 20, 10, 15, -1},
    {31, 310, 3, "4301000", "4301001", 20, -60, -20, -40, 15, 25, 10, 15, -1},
    {32, 110, 0, "4002000", "4002001", -140, -160, -30, -80, 20, 20, 10, 15, -1},
    {33, 412, 4, "4403000", "4403001", 30, -180, -20, -20, 10, 15, 25, 15, -1},
};
// One row for each of the twelve leaders, in their order: row 3 becomes skill 3 of hero 13. The
// first number is the kind, which may repeat, as 5 does, and is not the id that a hero refers to.
constexpr SkillRow kTestSkills[] = {
    {5, 5, 15, 70, 3},
    {6, 3, 16, 64, 6},
    {7, 7, 10, 50, 4},
    {8, 4, 40, 80, 2.4f},
    {9, 7, 20, 60, 8},
    {10, 6, 30, 80, 7},
    {11, 8, 16, 48, 5},
    {12, 10, 30, 70, 4},
    {13, 5, 24, 48, 9},
    {14, 6, 6, 60, 12},
    {5, 4, 12, 48, 3},
    {4, 7, 35, 40, 5.5f},
};

// The first two are the player's, because setTutorial goes by the count. Rows 0 and 2 start ready
// and the others in reserve.
constexpr UnitRow kTutorialUnits[] = {
    {2, 2, "2", 3, {0, 0, 0, 0}, {10000, 220, 160, 160, 80, 300, 300, 130, 100, 100}, {100, 10, 0, 3.5f, 110, 60, 55}},
    {4, 4, "4", 0, {0, 1, 1, 0}, {4000, 180, 70, 130, 120, 80, 80, 110, 100, 100}, {1200, 0, 1200, 5, 80, 60, 0}},
    {0, 0, "0", 3, {0, 0, 0, 0}, {200, 50, 50, 50, 50, 50, 50, 100, 100, 100}, {100, 10, 0, 2.5f, 80, 80, 40}},
    {1, 1, "6", 2, {0, 0, 0, 0}, {200, 100, 100, 100, 70, 120, 140, 100, 100, 100}, {100, 10, 0, 2.5f, 80, 80, 40}},
    {5, 5, "104", 3, {0, 2, 1, 1}, {120, 160, 120, 180, 50, 60, 100, 50, 100, 100}, {1800, 0, 1800, 15, 120, 60, 60}},
    {4, 4, "9", 0, {0, 1, 1, 0}, {150, 90, 70, 130, 120, 80, 80, 110, 100, 100}, {1200, 0, 1200, 5, 80, 60, 0}},
};
// The player's two come first here as well. The four enemy leaders share an hIdx, and with it
// their texts, but each needs his own idx for his unit to find him.
constexpr HeroRow kTutorialHeroes[] = {
    {10, 1000, 1, "1000000", "-1", 80, -160, 80, -160, 20, 20, 20, 20, 0},
    {11, 1300, 3, "1300000", "1300001", 50, -130, -10, -130, 20, 20, 20, 20, 1},
    {12, 5020, 0, "-1", "-1", 0, -160, 0, -160, 20, 20, 20, 20, -1},
    {13, 5020, 0, "-1", "-1", 0, -160, 0, -160, 20, 20, 20, 20, -1},
    {14, 5020, 0, "-1", "-1", 0, -160, 0, -160, 20, 20, 20, 20, -1},
    {15, 5020, 0, "-1", "-1", 0, -160, 0, -160, 20, 20, 20, 20, -1},
};
// Row 0 goes to hero 10 and row 1 to hero 11, the player's two; the enemy leaders have none.
constexpr SkillRow kTutorialSkills[] = {
    {3, 1, 5, 80, 5},
    {10, 1, 20, 60, 3},
};
// clang-format on

// The type's name is the text `texts` + type; the class's comes 2000 later.
unitStr& addUnit(HandOver& armies, const UnitRow& row, SIDE side, int texts) {
    // The size before the append is the new unit's place, so idx equals the position in sUnit. The
    // set functions rely on this when they pick units by number.
    const auto idx = std::ssize(armies.sUnit);
    // With texts at 40000, type 1 and class 16 give the names 40001 and 42016. The user, the tier
    // and the sub heroes are left to the caller, who should use the returned reference only until
    // the next append, which may move the records.
    return armies.sUnit.emplace_back(unitStr{.idx = idx,
                                             .side = side,
                                             .mainHeroIdx = kFirstHero + idx,
                                             .tIdx = row.type,
                                             .tName = texts + row.type,
                                             .tImage = std::to_string(row.type),
                                             .cIdx = row.soldierClass,
                                             .cName = texts + 2000 + row.soldierClass,
                                             .cImage = row.image,
                                             .atkKind = row.attack.kind,
                                             .atkStyle = row.attack.style,
                                             .atkType = row.attack.type,
                                             .hitType = row.attack.hitType,
                                             .hp = row.stats.hp,
                                             .atk = row.stats.atk,
                                             .hit = row.stats.hit,
                                             .cri = row.stats.cri,
                                             .par = row.stats.par,
                                             .sDef = row.stats.sDef,
                                             .lDef = row.stats.lDef,
                                             .mov = row.stats.mov,
                                             .moral = row.stats.moral,
                                             .stamina = row.stats.stamina,
                                             .searchRange = row.reach.search,
                                             .searchPosX = row.reach.searchPosX,
                                             .atkRange = row.reach.range,
                                             .atkTime = row.reach.time,
                                             .atkSizeX = row.reach.sizeX,
                                             .atkSizeZ = row.reach.sizeZ,
                                             .atkPosX = row.reach.posX,
                                             .formation = row.formation,
                                             .bState = UNIT_STATE::READY,
                                             .bNowForm = row.formation});
}

// Takes idx from the row and not from the place, which allows the gap between 21 and 30. Names,
// grade and affection are left to the caller.
hero& addHero(HandOver& armies, const HeroRow& row) {
    return armies.sHero.emplace_back(hero{.idx = row.idx,
                                          .hIdx = row.hIdx,
                                          .job = row.job,
                                          .image1 = row.image1,
                                          .image2 = row.image2,
                                          .px1 = row.px1,
                                          .px2 = row.px2,
                                          .py1 = row.py1,
                                          .py2 = row.py2,
                                          .skinNum = 0,
                                          .state = 0,
                                          .str = row.str,
                                          .dex = row.dex,
                                          .wis = row.wis,
                                          .luk = row.luk,
                                          .skill = row.skill});
}

skill& addSkill(HandOver& armies, const SkillRow& row) {
    // The place gives both id and owner, so the fifth skill has idx 4 and belongs to hero 14. His
    // row has to name 4 too, because Battlefield::addUnit compares both.
    const auto idx = std::ssize(armies.sSkill);
    return armies.sSkill.emplace_back(skill{.idx = idx,
                                            .hIdx = kFirstHero + idx,
                                            .skIdx = row.kind,
                                            .nowLv = row.level,
                                            .maxLv = 10,
                                            .state = 0,
                                            .type = 1,
                                            .image = std::to_string(row.kind),
                                            .val1 = 0,
                                            .val2 = 0,
                                            .val3 = 0,
                                            .startTime = row.startTime,
                                            .refreshTime = row.refreshTime,
                                            .skillTime = row.skillTime});
}

}  // namespace

HandOver setTest() {
    HandOver armies;
    for (const UnitRow& row : kTestUnits) {
        // Read before the append: with twelve rows, sizes 0 to 5 give the player's units and 6 to
        // 11 the enemy's.
        const bool own = armies.sUnit.size() < std::size(kTestUnits) / 2;
        unitStr& unit = addUnit(armies, row, own ? SIDE::MY : SIDE::ENEMY, 40000);
        unit.userIdx = own ? 0 : 1;
        unit.cTier = 4;
    }
    // Entry n is the unit's soldier n + 1, as soldier 0 is the main hero. So 30 and 31 become
    // soldiers 1 and 2 of unit 0, 32 soldier 3 of unit 2, and 33 soldier 5 of unit 3.
    armies.sUnit[0].subHeroIdx[0] = 30;
    armies.sUnit[0].subHeroIdx[1] = 31;
    armies.sUnit[2].subHeroIdx[2] = 32;
    armies.sUnit[3].subHeroIdx[4] = 33;

    for (const HeroRow& row : kTestHeroes) {
        hero& added = addHero(armies, row);
        // Hero 10 has hIdx 112 and so gets the texts 20112 and 21112.
        added.name = 20000 + row.hIdx;
        added.ex = 21000 + row.hIdx;
        added.sex = added.kind = 1;
        added.grade = 4;
        added.rein = 2;
        added.affection = 100;
    }
    for (const SkillRow& row : kTestSkills) {
        skill& added = addSkill(armies, row);
        // Numbered by idx and not by kind as in the tutorial, so the two skills of kind 5 have
        // separate names, 24005 and 24015.
        added.name = 24005 + static_cast<int>(added.idx);
        added.explain = 25005 + static_cast<int>(added.idx);
    }
    return armies;
}

HandOver setTutorial() {
    constexpr std::size_t kOwnUnits = 2;
    HandOver armies;
    for (const UnitRow& row : kTutorialUnits) {
        // Counts the units added so far, so the table has to list the player's units first.
        const bool own = armies.sUnit.size() < kOwnUnits;
        unitStr& unit = addUnit(armies, row, own ? SIDE::MY : SIDE::ENEMY, 20000);
        unit.userIdx = own ? -1 : -9999;
        unit.cTier = 1;
        // The first unit of each side keeps the READY state from addUnit. Battlefield makes
        // soldiers for the reserves too, so its pools need not grow when they come in.
        if (unit.idx != 0 && unit.idx != kOwnUnits) unit.bState = UNIT_STATE::RESERVE;
    }
    // Has to follow the loop, which gave every unit tier 1.
    armies.sUnit[3].cTier = 0;

    for (const HeroRow& row : kTutorialHeroes) {
        const bool own = armies.sHero.size() < kOwnUnits;
        hero& added = addHero(armies, row);
        // The enemy leaders all get the texts 15020 and 65020.
        added.name = 10000 + row.hIdx;
        added.ex = 60000 + row.hIdx;
        added.sex = 0;
        added.kind = own ? 1 : 3;
        added.grade = 1;
        added.affection = own ? 100 : 0;
    }
    // These go by place in the list and not by idx: they are heroes 10 and 11. The second has to
    // follow the loop, which sets sex to 0 for everyone.
    armies.sHero[0].rein = 2;
    armies.sHero[1].sex = 1;

    for (const SkillRow& row : kTutorialSkills) {
        skill& added = addSkill(armies, row);
        // Goes by kind: 3 and 10 give the names 51003 and 51010.
        added.name = 51000 + row.kind;
        added.explain = 52000 + row.kind;
    }
    return armies;
}

}  // namespace sixfold::battle
