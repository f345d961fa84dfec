#pragma once

#include <string>
#include <vector>

#include "core/reply.h"
#include "core/stores.h"
#include "scenes/common/unit_record.h"

namespace sixfold::play {

/// No chapter, stage or dungeon; no text, reward or enemy.
constexpr int kNone = -1;
constexpr int clientChapterCnt = 6;

/// Something that a stage may drop.
struct rewardStr {
    int idx = 0;
    /// The stage that drops it.
    int sIdx = 0;
    int gType = 0;
    int gIdx = 0;
    int gName = kNone;
    std::string gImg;
    int gMin = 0;
    int gMax = 0;
    /// A percentage on a stage; in a dungeon, a weight among the floor's drops.
    int gPer = 0;
};

/// The offer of a bundle of free passes.
struct FreePassTerms {
    /// Of PRICE_TYPE.
    int fpBuyType = kNone;
    int fpBuyNeed = 0;
    int fpGetAmount = 0;
    /// From here on the count shows in green.
    int fpMax = 0;
};

/// What the server tells the stage map and no other scene needs.
struct MapData {
    int chapterCnt = 0;
    FreePassTerms terms;
    std::vector<unitStr> unitData;
    std::vector<unitStr> eUnitData;
    std::vector<rewardStr> rewardData;
};

/// Takes in the reply that opens the map, or throws UnreadableReply and changes nothing.
void readMap(const Reply& reply, Stores& stores, MapData& map);
/// The same for the reply to a purchase of free passes.
void readFreePassPurchase(const Reply& reply, mainstr& player, FreePassTerms& terms);

/// Null when no listed stage is selected.
const stageStr* selectedStage(const Stores& stores);
bool inDungeonMode(const Stores& stores);

}  // namespace sixfold::play
