#pragma once

#include <array>
#include <string>

#include "core/reply.h"

namespace sixfold::unit {

/// One of the player's heroes. `name`, `ex` and `heName` are text ids.
struct heroStr {
    /// This very hero, as a unit's slots and `selectDetailIdx` name it; `hIdx` is its kind in the catalogue.
    int idx = 0;
    int hIdx = 0;
    /// 0 for a hero without affection.
    int kind = 0;
    int job = 0;
    int grade = 0;
    int name = 0;
    int ex = 0;
    int sex = 0;
    int rein = 0;

    // The skin on show: its two pictures ("-1" for none) with their offsets, and its set of spoken lines.
    std::string img1;
    std::string img2;
    int skin = 0;
    int px1 = 0;
    int py1 = 0;
    int px2 = 0;
    int py2 = 0;
    int skinNum = 0;
    /// 1, except while a skin that the player does not own is tried on.
    int skinHave = 1;

    /// 1 for the hero who stands in the lobby.
    int main = 0;
    int state = 0;
    double sTime = 0;

    /// Above 0 while injured; then `hurt` is how badly, and `hTime` the seconds until it heals.
    int health = 0;
    int heName = 0;
    int hurt = 0;
    double hTime = 0;

    // The stats in all, and the part of each that comes from affection.
    int str = 0;
    int wis = 0;
    int dex = 0;
    int luk = 0;
    int af_str = 0;
    int af_wis = 0;
    int af_dex = 0;
    int af_luk = 0;

    /// The piece worn in each slot; -1 for none.
    std::array<int, 4> eIdx{};
    int marry = 0;
    /// In hundredths.
    int affection = 0;

    /// The item that is this hero's soul. A promotion costs by the base grade and the steps taken since.
    int rItemIdx = 0;
    int bGrade = 0;
    int pGrade = 0;
    /// The favourite gift's item.
    int fGift = 0;
};

/// The skill of the hero whose `idx` is `hIdx`.
struct skillStr {
    int idx = 0;
    int hIdx = 0;
    int skIdx = 0;
    int lv = 0;
    int maxLv = 0;
    /// 1 while it is being trained, for `stTime` seconds more.
    int state = 0;
    float stTime = 0;
    int type = 0;
    int name = 0;
    int ex = 0;
    std::string img;

    // Its effect, in hundredths.
    int val1 = 0;
    int val2 = 0;
    int val3 = 0;

    // In tenths of a second: until its first use, between uses, and how long it lasts.
    float fTime = 0;
    float rTime = 0;
    float skTime = 0;
};

/// The four stats that a hero's present ones are compared with.
struct heroTempStr {
    float str = 0;
    float wis = 0;
    float dex = 0;
    float luk = 0;
};

heroTempStr statsOf(const heroStr& hero);

/// The keys that every reply about a hero has: all but the injury's name and those from `rItemIdx` on.
Fields<heroStr> heroFields();
Fields<skillStr> skillFields();

}  // namespace sixfold::unit
