#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the stage map hands to a battle. A default record is an empty slot; -1 in an id and "-1" in an image
// mean none. Fields that begin with "b" change while the battle runs.

namespace sixfold::battle {

inline constexpr int unitSolCnt = 6;
inline constexpr int uType = 6;
inline constexpr int uForm = 4;

enum class SIDE : int { NONE = 0, MY = 1, ENEMY = 2 };

enum class UNIT_STATE : int {
    NONE = 0,
    READY = 1,     // to be placed on a tile
    RESERVE = 2,   // comes later, as a reinforcement
    ONFIELD = 3,   // placed, the fight not yet begun
    WAIT = 4,      // standing, its soldiers at rest
    STAY = 5,      // standing, its soldiers still gathering
    HOLDMOVE = 6,  // was walking when an enemy blocked it
    HOLDRUN = 7,   // was running when an enemy blocked it
    MOVE = 8,
    RUN = 9,
    RETIRE = 10,
};

// Six soldiers led by a hero.
struct unitStr {
    std::int64_t idx = -1;
    int userIdx = -1;
    SIDE side{-1};
    std::int64_t mainHeroIdx = -1;
    std::array<std::int64_t, unitSolCnt> subHeroIdx{-1, -1, -1, -1, -1, -1};  // slot k leads soldier k + 1
    int lv = 0;
    int exp = 0;

    int tIdx = -1;  // soldier type
    int tName = -1;
    std::string tImage = "-1";
    int cIdx = -1;  // soldier class
    int cName = -1;
    std::string cImage = "-1";
    int cTier = -1;

    int atkKind = -1;  // who shoots: 0 every soldier, 1 only the last
    int atkStyle = -1;
    int atkType = -1;  // 0 close combat, otherwise ranged
    int hitType = -1;  // 0 strikes one enemy in the hit box, otherwise all

    int hp = 0, atk = 0, hit = 0, cri = 0, par = 0, sDef = 0, lDef = 0, mov = 0, moral = 0, stamina = 0;
    float searchRange = 0, searchPosX = 0;
    float atkRange = 0, atkTime = 0, atkSizeX = 0, atkSizeZ = 0, atkPosX = 0;
    int formation = -1;

    UNIT_STATE bState{-1};
    int bBeforeState = -1;       // the AI's memory
    std::int64_t bArPoint = -1;  // its tile
    int bNowForm = -1;
    std::int64_t bTargetUnit = -1;
    float bPosX = 0, bPosZ = 0;
    float bMovX = 0, bMovZ = 0;
    int bForward = -1;  // 0 faces growing x, 1 falling x
    float bTarPosX = -1, bTarPosZ = -1;
    bool bAi = false;
    float bAiTimer = 0;
};

struct hero {
    std::int64_t idx = -1;
    int hIdx = -1;
    int name = -1;
    int ex = -1;
    int sex = -1, kind = -1, job = -1;
    std::string image1 = "-1";
    std::string image2 = "-1";  // battle-worn
    int px1 = 0, px2 = 0, py1 = 0, py2 = 0;
    int skinNum = -1;
    int grade = 0;
    int health = 0;  // above 0 while injured
    int rein = 0;
    int state = -1;
    double sTime = 0;
    int str = 0, dex = 0, wis = 0, luk = 0;
    std::array<int, 3> equip{-1, -1, -1};
    int skill = -1;
    int marry = 0;
    int affection = 0;
};

struct skill {
    std::int64_t idx = -1;
    std::int64_t hIdx = -1;  // the hero's idx
    int skIdx = -1;          // its kind
    int nowLv = -1, maxLv = -1;
    int state = -1;
    float stateTime = 0;
    int type = -1;
    int name = -1;
    int explain = -1;
    std::string image = "-1";
    float val1 = -1, val2 = -1, val3 = -1;
    int uTime = 0, uRune = 0;

    SIDE bSide = SIDE::NONE;  // of the unit that last used it
    bool bAct = false;        // its banner is waiting or showing
    int bActNum = 0, bActStep = 0;
    float bActTimer = 0;

    float startTime = 0, refreshTime = 0, skillTime = 0;
    int bCount = 0;
    float bReTimer = 0;  // until it is ready
    float bSkTimer = 0;  // until its effect ends
};

struct stage {
    int idx = 0, kind = 0, chapter = 0, number = 0;
    int name = 0, ex = 0;
    int difficult = 0;
    int back = 0;            // battlefield picture
    int start = 0, end = 0;  // the stories before and after it
    int lv = 0, exp = 0, gold = 0;
    int able = 0, tryCnt = 0, win = 0, rank = 0;
};

// Both armies as they enter a battle. The battle works on a copy.
struct HandOver {
    std::vector<unitStr> sUnit;
    std::vector<hero> sHero;
    std::vector<skill> sSkill;
    stage sStage;
};

// How the soldier types match up. The server's base data overwrites rows of the built-in values.
struct TypeTables {
    // [type][formation]: 1 when the type may take the formation.
    std::array<std::array<int, uForm>, uType> tFormation{{
        {1, 0, 0, 0},
        {1, 1, 1, 1},
        {1, 1, 1, 1},
        {1, 1, 1, 1},
        {1, 0, 0, 0},
        {1, 0, 0, 0},
    }};
    // [attacker][defender], in percent.
    std::array<std::array<int, uType>, uType> tAtk{{
        {100, 100, 100, 100, 100, 100},
        {125, 100, 100, 120, 100, 100},
        {125, 130, 100, 100, 100, 100},
        {125, 100, 130, 100, 100, 100},
        {125, 100, 100, 100, 100, 100},
        {125, 100, 100, 100, 100, 100},
    }};
    // [defender][attacker], in percent.
    std::array<std::array<int, uType>, uType> tDef{{
        {100, 100, 100, 100, 100, 100},
        {125, 100, 100, 130, 100, 100},
        {125, 120, 100, 100, 100, 100},
        {125, 100, 120, 100, 100, 100},
        {125, 100, 100, 100, 100, 100},
        {125, 100, 100, 100, 100, 100},
    }};

    // Types and formations come from the server, so these tolerate any number.
    bool allowsFormation(int type, int formation) const { return cell(tFormation, type, formation, 0) == 1; }
    int attackPercent(int attacker, int defender) const { return cell(tAtk, attacker, defender, 100); }
    int defencePercent(int defender, int attacker) const { return cell(tDef, defender, attacker, 100); }

private:
    template <class Table>
    static int cell(const Table& table, int row, int column, int outside) {
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(column);
        return r < table.size() && c < table[r].size() ? table[r][c] : outside;
    }
};

}  // namespace sixfold::battle
