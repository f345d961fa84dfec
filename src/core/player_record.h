#pragma once

#include <string>

namespace sixfold {

/// The player's state as every scene shows it. The lobby loads it whole; the other scenes patch the fields
/// that their replies carry.
struct mainstr {
    std::string name;
    int runeY = 0;
    int runeM = 0;
    int gold = 0;
    int scenario = 0;
    /// The day reached on the daily attendance board.
    int attDay = 0;
    int nowStage = 0;
    int maxStage = 0;
    /// The lobby's background picture.
    std::string back;

    // The main hero, who stands in the lobby: -1 and "-1" mean none. The x offsets are stored negated.
    int mHeroIdx = 0;
    std::string mHeroImg1;
    std::string mHeroImg2;
    int mHeroSkin = 0;
    int mPx1 = 0;
    int mPy1 = 0;
    int mPx2 = 0;
    int mPy2 = 0;
    int mMarry = 0;
    int mAffection = 0;

    /// Unread letters.
    int post = 0;

    int stamina = 0;
    /// Seconds until `stHealAmount` comes back, which it does every `stHealTime` up to `stMax`.
    double stTime = 0;
    int stMax = 0;
    /// From here on the stamina shows in green.
    int stMaxHave = 0;
    double stHealTime = 0;
    int stHealAmount = 0;
    int stBuyCnt = 0;
    /// -1 not for sale, 0 for gold, 1 for runes; `stBuyNeed` buys `stGetAmount`.
    int stBuyType = 0;
    int stBuyNeed = 0;
    int stGetAmount = 0;

    int freePass = 0;
    // The passes of the three dungeons, their caps, and the seconds until the next; one comes every `dPTime`.
    int d1Pass = 0;
    int d2Pass = 0;
    int d3Pass = 0;
    int d1Max = 0;
    int d2Max = 0;
    int d3Max = 0;
    double d1Time = 0;
    double d2Time = 0;
    double d3Time = 0;
    double dPTime = 0;

    int skinTicket = 0;

    bool operator==(const mainstr&) const = default;
};

}  // namespace sixfold
