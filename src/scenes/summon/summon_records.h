#pragma once

#include <array>
#include <string>

// What the panels of the summon scene share. Fields called name or ex, with or without a prefix, are text
// ids; those called img are picture names.

namespace sixfold::summon {

/// What is open in the summon scene. POP_HERO and GUIDE are never entered.
enum SCENE_STATE {
    MAIN,
    POP_USE,
    POP_RESULT,
    POP_LIST,
    POP_HERO,
    HERO,
    HERO_GET,
    HERO_DETAIL,
    GUIDE,
    SCENELOADING,
    NETLOADING,
    POPUP_ERROR,
    POPUP_MSG,
};

/// The two buttons of a card, numbered as the server knows them.
enum class SummonOrder { Single, Multi };

/// One card of the strip.
struct summonStr {
    static constexpr int kCatalogue = -1;
    static constexpr int kFirstLimitedKind = 10;

    int idx = 0;
    /// 0 and 1 name the pool of free summons that the card draws on.
    int kind = 0;
    int name = 0;
    int ex = 0;
    /// A PRICE_TYPE, and the price of one summon.
    int pType = 0;
    int price = 0;
    /// The summons that the multi button charges for (below 1 there is none), and those it adds as a gift.
    int multiple = 0;
    int mBonus = 0;
    /// The seconds that a limited card has left.
    double lTime = 0;

    int cost(SummonOrder order) const;
    int paidDraws(SummonOrder order) const;
};

/// Free summons, which come back one at a time.
struct FreePool {
    int cnt = 0;
    /// Seconds until the next; 0 when the pool is full.
    double time = 0;
    int max = 0;
    int reTime = 0;

    /// The multi button draws a paid multi's worth, or the whole pool when it holds less. From a pool of one
    /// that would be a single draw, which is the single button's, so the multi takes two.
    bool covers(SummonOrder order) const { return cnt >= (order == SummonOrder::Multi ? 2 : 1); }
    bool refilling() const { return cnt < max; }
    /// True when a summon has come back.
    bool tick(double seconds);
};

using FreePools = std::array<FreePool, 2>;

/// One hero of the catalogue.
struct hListStr {
    int idx = 0;
    int name = 0;
    int grade = 0;
    int job = 0;
    std::string img;
    /// 1 when the player owns the hero.
    int bHave = 0;

    /// The chapter in which the hero joins; below 0 none.
    int bGetStage = 0;
    // Whether the hero can be had for their own souls, for epic souls or for runes, and for how many.
    bool bGetSoul = false;
    bool bGetEpic = false;
    bool bGetRune = false;
    int nSoul = 0;
    int nEpic = 0;
    int nRune = 0;
    std::string soulImg;
    int soulHave = 0;

    int str = 0;
    int wis = 0;
    int dex = 0;
    int luk = 0;
    int skName = 0;
    int skEx = 0;
    int skTime = 0;
    std::array<int, 3> skVal{};
    int solName = 0;
    int solTier = 0;

    // The two illustrations of the detail page, and their offsets.
    std::string img1;
    std::string img2;
    int px1 = 0;
    int py1 = 0;
    int px2 = 0;
    int py2 = 0;

    bool owned() const { return bHave == 1; }
    bool exchangeable() const { return !owned() && bGetStage < 0 && (bGetSoul || bGetEpic || bGetRune); }
};

/// The souls that can be spent on any hero.
struct EpicSouls {
    std::string epicSoulImg;
    int epicSoulCnt = 0;
};

}  // namespace sixfold::summon
