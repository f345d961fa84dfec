#pragma once

#include <array>
#include <string>

#include "core/reply.h"

namespace sixfold {

/// A unit's place in the army.
namespace UNIT_POS {
constexpr int NONE = 0, STARTER = 1, RESERVE = 2;
}

/// Slot 0 holds a unit's main hero, the others its lieutenants.
constexpr int kHeroSlots = 4;
constexpr int kFormations = 4;

/// One unit, a squad of soldiers led by up to four heroes, as the unit scene and the stage map show it. No
/// reply fills all of it. Names and `ex` fields are text ids.
struct unitStr {
    int idx = 0;
    int lv = 0;
    /// Gathered within the present level.
    int exp = 0;
    int state = 0;
    int pos = UNIT_POS::NONE;

    // By slot. An empty one has the hero -1 and the picture "-1".
    std::array<int, kHeroSlots> hIdx{};
    std::array<std::string, kHeroSlots> hImg;
    std::array<int, kHeroSlots> hName{};
    std::array<int, kHeroSlots> hRein{};
    std::array<int, kHeroSlots> hGrade{};
    /// Above 0 for an injured hero.
    std::array<int, kHeroSlots> hHealth{};

    // The soldiers and their class
    int sIdx = 0;
    int sClass = 0;
    int sName = 0;
    int sEx = 0;
    std::string sImg;

    // The soldiers' type
    int stIdx = 0;
    int sTier = 0;
    int stName = 0;
    int stEx = 0;
    std::string stImg;
    /// 1 for each formation that the type may take.
    std::array<int, kFormations> stForm{};
    int sNowForm = 0;

    int atkType = 0;
    int atkKind = 0;
    int hitType = 0;
    int hp = 0;
    int atk = 0;
    int hit = 0;
    int cri = 0;
    int par = 0;
    int sDef = 0;
    int lDef = 0;
    int mov = 0;
    int stamina = 0;

    /// The lieutenants' slots that are open.
    int sHeroCnt = 0;
    int power = 0;
};

/// The keys that every reply about a unit has.
Fields<unitStr> unitFields();
/// A row of a list of units: with each hero's portrait, name, reinforcement and grade.
Fields<unitStr> listedUnitFields();
/// A row of the list of the player's units, which tells the injuries too.
Fields<unitStr> ownUnitFields();

}  // namespace sixfold
