#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/player_record.h"
#include "core/reply.h"
#include "scenes/common/countdown.h"

namespace sixfold::shop {

/// One shelf of the shop: what it holds, how many are left and what one costs.
struct shopStr {
    /// The shelf, as the purchase names it; its cell is "Shop_<idx>".
    int idx = 0;
    /// Pieces still for sale; below 1 the shelf is sold out.
    int amount = 0;
    /// 0 for a piece of equipment, anything else for an item.
    int gType = 0;
    int tIdx = 0;
    int name = 0;
    int ex = 0;
    std::string img;
    int grade = 0;
    /// Named by getEquipTypeNum().
    int type = 0;
    /// Of one piece, in the currency of `pType`: 0 gold, otherwise runes of either kind.
    int price = 0;
    int pType = 0;
    /// How many of the item the player holds now.
    int nowHave = 0;

    bool isEquipment() const { return gType == 0; }
    bool soldOut() const { return amount < 1; }
    bool forRunes() const { return pType != 0; }
};

/// Everything that a list reply tells, read whole before any of it is kept.
struct ShopList {
    mainstr player;
    /// The currency of an early refresh, -1 until the first list has come.
    int refreshPriceType = -1;
    int refreshPrice = 0;
    Countdown refreshTime;
    int maxEquipCnt = 0;
    int maxItemCnt = 0;
    int nowEquipCnt = 0;
    std::vector<shopStr> shopData;
};

/// Reads a list reply whose code is 0. The wallet of `player` is replaced; its other fields stay.
ShopList readShopList(const Reply& reply, const mainstr& player);

/// The folder of a shelf's picture.
std::string_view pictureFolder(const shopStr& slot);
/// The wealth icon of a shelf's price.
int priceIcon(const shopStr& slot);
/// What the player holds of the shelf's currency.
std::int64_t walletFor(const shopStr& slot, const mainstr& player);

}  // namespace sixfold::shop
