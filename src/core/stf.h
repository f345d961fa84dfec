#pragma once

#include <cstdint>
#include <string>

// The records of what a player owns, shared by the unit, equipment and item scenes. `name` and `ex` are the
// text ids of a thing's name and description.

namespace sixfold {

/// One piece of equipment.
struct equipStr {
    /// This very piece, on the server; `eIdx` is its kind in the catalogue.
    std::int64_t idx = 0;
    int eIdx = 0;
    std::string img;
    int name = 0;
    int ex = 0;
    int grade = 0;
    int kind = 0;
    int slot = 0;
    /// Named by getEquipTypeNum().
    int type = 0;
    int state = 0;
    /// The hero wearing it; -1 for none.
    int hIdx = 0;
    int str = 0;
    int wis = 0;
    int dex = 0;
    int luk = 0;
    /// What it sells for.
    int goldVal = 0;
    /// 1 when the chosen hero can wear it.
    int bEquip = 0;
    /// The wearer's name and portrait; "-1" for none.
    int hName = 0;
    std::string hImg;
};

/// One stack of items.
struct itemStr {
    /// This very stack, on the server; `iIdx` is its kind in the catalogue.
    std::int64_t idx = 0;
    int iIdx = 0;
    int cnt = 0;
    int name = 0;
    int ex = 0;
    std::string img;
    int kind = 0;
    /// 0 when the item screen cannot use it; otherwise it picks the message shown after use.
    int bUse = 0;
    int val = 0;
    /// What one sells for.
    int goldVal = 0;
};

/// One outfit of a hero, with its two illustrations and their offsets.
struct skinStr {
    int idx = 0;
    int hIdx = 0;
    int name = 0;
    int ex = 0;
    /// Its place among the hero's outfits.
    int num = 0;
    std::string img1;
    std::string img2;
    int px1 = 0;
    int py1 = 0;
    int px2 = 0;
    int py2 = 0;
    int artist = 0;
    int pType = 0;
    int price = 0;
    int ticket = 0;
    /// 1 when the player owns it.
    int have = 0;
};

}  // namespace sixfold
