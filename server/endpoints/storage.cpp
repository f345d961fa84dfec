// The storage screens: using and selling items, and selling equipment.

#include <fmt/core.h>

#include "server/belongings.h"
#include "server/endpoints.h"
#include "server/endpoints/summoning.h"
#include "server/offers.h"
#include "server/rewards.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kNoSuchItem = 91109;
constexpr int kCannotUse = 91158;
constexpr int kMoreThanHeld = 91162;

Row storageWallet(const Player& player) {
    return walletRow(player).add("freePass", player.wallet.freePasses);
}

Reply listItems(Request& request) {
    const Limits& limits = request.catalogue.limits;
    Reply reply;
    reply.add("data", storageWallet(request.player)
                          .add({{"maxR", kMostHeld}, {"maxF", kMostHeld}, {"sell", limits.sellPercent}}));
    addItemRows(reply, request.catalogue, request.player);
    return reply;
}

struct Handful {
    const ItemDef& item;
    int count;
};

// Takes the items that the form names out of storage.
Handful takeNamedItems(Request& request) {
    const int item = request.form.number("iIdx");
    const int count = request.form.number("iCnt");
    const int held = itemCount(request.player, item);
    require(held > 0, kNoSuchItem);
    require(count > 0, kWrongAmount);
    require(count <= held, kMoreThanHeld);
    takeItem(request.player, item, count);
    return {request.catalogue.items.at(item), count};
}

void openChests(Request& request, const Handful& chests, std::int64_t count) {
    // Room for the most pieces of every chest is asked first, or a full armoury would refuse only the poorer
    // draws; asking for at least one a chest also keeps a press within the armoury's size.
    const DropTable& drops = request.offers.chests.at(chests.item.id).drops;
    requireArmouryRoom(request.catalogue, request.player, count * std::max(1, drops.mostPieces));
    for (std::int64_t opened = 0; opened < count; ++opened)
        grant(request.catalogue, request.player,
              request.offers.chests.at(chests.item.id).drops.draw(request.random));
}

Reply useItem(Request& request) {
    const Handful used = takeNamedItems(request);
    // In 64 bits: a full stack's worth passes what an int holds.
    const std::int64_t amount = std::int64_t{used.item.value} * used.count;
    Wallet& wallet = request.player.wallet;
    switch (used.item.use) {
        case ItemUse::kNothing: refuse(kCannotUse);
        case ItemUse::kGold: gain(wallet.gold, amount); break;
        case ItemUse::kStamina: gain(wallet.stamina.amount, amount); break;
        case ItemUse::kChest: openChests(request, used, amount); break;
        case ItemUse::kSummon: gain(freeSummons(request, kRunePool).amount, amount); break;
    }
    return Reply().val(amount).add("data", storageWallet(request.player));
}

Reply sellItems(Request& request) {
    const Handful sold = takeNamedItems(request);
    const auto earned = std::int64_t{salePrice(request.catalogue, sold.item.price)} * sold.count;
    gain(request.player.wallet.gold, earned);
    request.player.count(Deed::kSell, sold.count);
    return Reply().val(earned).add("data", walletRow(request.player));
}

Reply listEquipment(Request& request) {
    const Limits& limits = request.catalogue.limits;
    Reply reply;
    reply.add("data",
              walletRow(request.player).add({{"max", limits.maxEquipment}, {"sell", limits.sellPercent}}));
    reply.list("equip");
    for (const auto& [id, piece] : request.player.equipment)
        reply.add("equip", equipmentRow(request.catalogue, request.player, piece));
    return reply;
}

Reply sellEquipment(Request& request) {
    Player& player = request.player;
    int sold = 0;
    std::int64_t earned = 0;
    for (int slot = 0; slot < kSaleSlots; ++slot) {
        const int id = request.form.number(fmt::format("eIdx{}", slot));
        if (id == kNone) continue;
        const Equipment& piece = ownPiece(player, id);
        require(piece.wearer == kNone, kPieceIsWorn);
        earned += salePrice(request.catalogue, request.catalogue.equipment.at(piece.kind).price);
        player.equipment.erase(id);
        ++sold;
    }
    require(sold > 0, kWrongAmount);
    gain(player.wallet.gold, earned);
    player.count(Deed::kSell, sold);
    return Reply().val(earned);
}

}  // namespace

void addStorageEndpoints(Endpoints& endpoints) {
    endpoints.add("0800_item.php", listItems);
    endpoints.add("0801_item_use.php", useItem);
    endpoints.add("0802_item_sell.php", sellItems);
    endpoints.add("0810_equip.php", listEquipment);
    endpoints.add("0811_equip_sell.php", sellEquipment);
}

}  // namespace sixfold::server
