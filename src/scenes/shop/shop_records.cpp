/*
 * Reads the shop's list reply into records and derives from a shelf its picture folder, its price
 * icon and the matching balance.
 */
#include "scenes/shop/shop_records.h"

#include "scenes/common/pictures.h"
#include "scenes/common/wallet.h"

namespace sixfold::shop {
namespace {

// Ties the column names of a shelf's row to the members that receive them; a new column needs both
// an entry here and a member.
const Fields<shopStr> kSlotFields{
    {"idx", &shopStr::idx},     {"amount", &shopStr::amount}, {"gType", &shopStr::gType},
    {"tIdx", &shopStr::tIdx},   {"name", &shopStr::name},     {"ex", &shopStr::ex},
    {"img", &shopStr::img},     {"grade", &shopStr::grade},   {"type", &shopStr::type},
    {"price", &shopStr::price}, {"pType", &shopStr::pType},   {"nowHave", &shopStr::nowHave}};

}  // namespace

ShopList readShopList(const Reply& reply, const mainstr& player) {
    // The wallet, the refresh terms and the limits share the first row of "data", while the
    // shelves are a list of their own.
    const Reply data = reply["data"][0];
    ShopList list{.player = data.read(walletFields(), player),
                  .refreshPriceType = data["rType"].integer(),
                  .refreshPrice = data["refresh"].integer(),
                  .refreshTime = Countdown(data["rTime"].integer()),
                  .maxEquipCnt = data["maxEquip"].integer(),
                  .maxItemCnt = data["maxItem"].integer(),
                  .nowEquipCnt = data["nowEquip"].integer(),
                  .shopData = reply["shop"].list(kSlotFields)};
    return list;
}

std::string_view pictureFolder(const shopStr& slot) {
    return slot.isEquipment() ? kEquipPictures : kItemPictures;
}

// The icon and walletFor branch on the same test, so the currency shown is the one compared: pType
// 0 means gold, 1 or 2 means runes.
int priceIcon(const shopStr& slot) {
    return slot.forRunes() ? WEALTH_ICON::RUNE_PRICE : WEALTH_ICON::GOLD;
}

// The balance is 64 bits wide, to be compared with a total of the same width.
std::int64_t walletFor(const shopStr& slot, const mainstr& player) {
    return slot.forRunes() ? runesHeld(player) : player.gold;
}

}  // namespace sixfold::shop
