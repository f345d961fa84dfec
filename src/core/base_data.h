#pragma once

#include <array>
#include <string>
#include <vector>

// The game's fixed tables, which the server sends with every login. Fields called name or ex, with or
// without a prefix, are text ids; those called img are picture names.

namespace sixfold {

/// A unit level: the experience that completes it, and the lieutenants' slots open at it.
struct unitLevelStr {
    int lv = 0;
    int exp = 0;
    int sHCnt = 0;
};

/// The costs for heroes of one base grade. The arrays go by the number of promotions already made.
struct heroGradeStr {
    int grade = 0;
    int getSoul = 0;
    int getEpic = 0;
    int getRune = 0;
    std::array<int, 5> upSoul{};
    std::array<int, 5> upEpic{};
    std::array<int, 5> upRune{};
};

/// The seconds and the items that training a skill of one level takes.
struct heroSkillUpStr {
    int lv = 0;
    int time = 0;
    int iIdx = 0;
    std::string iImg;
    int iName = 0;
    int iAmount = 0;
};

/// A reinforcement item and the range of its gain in each stat.
struct heroReinforceUpStr {
    int idx = 0;
    int kind = 0;
    int iIdx = 0;
    int iName = 0;
    std::string iImg;
    int strMin = 0;
    int strMax = 0;
    int wisMin = 0;
    int wisMax = 0;
    int dexMin = 0;
    int dexMax = 0;
    int lukMin = 0;
    int lukMax = 0;
};

/// A gift and the affection it brings, in hundredths: normally (n), and to a hero who favours it (f).
struct heroAffectionUpStr {
    int idx = 0;
    int itemIdx = 0;
    int nMin = 0;
    int nMax = 0;
    int fMin = 0;
    int fMax = 0;
};

/// A change of soldier class from `cIdx` to `uClass`, with the unit level and the gold it needs.
struct solChangeStr {
    int idx = 0;
    int cIdx = 0;
    int uClass = 0;
    int uName = 0;
    int uEx = 0;
    std::string uImg;
    int lv = 0;
    int gold = 0;
};

/// A soldier formation.
struct solFormStr {
    int idx = 0;
    int name = 0;
    int ex = 0;
};

/// The items that heal the health state `idx`; -1 leaves a place empty.
struct heroHealStr {
    int idx = 0;
    std::array<int, 3> iIdx{};
    std::array<int, 3> iName{};
    std::array<std::string, 3> iImg;
};

/// An item that gives a unit experience.
struct unitLvUpStr {
    int idx = 0;
    int name = 0;
    std::string img;
    int exp = 0;
};

/// The offset of a skin's illustration. A hero's first skin has the hero's id x 100.
struct dSkinStr {
    float idx = 0;
    float px = 0;
    float py = 0;
};

struct BaseData {
    std::vector<unitLevelStr> uLvData;
    std::vector<heroGradeStr> hGradeData;
    std::vector<heroSkillUpStr> hSkUpData;
    std::vector<heroReinforceUpStr> hReinUpData;
    std::vector<heroAffectionUpStr> hAffUpData;
    std::vector<solChangeStr> sChangeData;
    std::vector<solFormStr> sFormData;
    std::vector<heroHealStr> hHealData;
    std::vector<unitLvUpStr> uUpItemData;
    std::vector<dSkinStr> dSkinData;
    /// False until the first load.
    bool bBaseData = false;
};

}  // namespace sixfold
