/*
 * Looks after what a player owns, equipment and items, and lays it out for the client. The checks
 * refuse the request through require() and change nothing themselves, so callers run them before
 * they alter the player. A piece stores its kind and its wearer; slot, price and bonus are looked
 * up in the catalogue each time.
 */
#include "server/belongings.h"

#include "server/army.h"
#include "server/refusal.h"

namespace sixfold::server {
namespace {

constexpr int kNoSuchPiece = 91138;

// Picks which of its three messages the client shows after a use; 0 bars the use.
int useMessage(ItemUse use) {
    // Any use without a case of its own falls to message 3, so a new kind of use is allowed unless
    // it is given a case here.
    switch (use) {
        case ItemUse::kNothing: return 0;
        case ItemUse::kGold: return 1;
        case ItemUse::kStamina: return 2;
        default: return 3;
    }
}

}  // namespace

// The result refers to the piece inside the player: changes to it are kept, and it is no longer
// valid once the piece is erased.
Equipment& ownPiece(Player& player, int id) {
    const auto found = player.equipment.find(id);
    require(found != player.equipment.end(), kNoSuchPiece);
    return found->second;
}

void requireArmouryRoom(const Catalogue& catalogue, const Player& player, std::int64_t pieces) {
    // A piece set aside still takes its room, for the day the catalogue gives it back.
    const auto held = std::ssize(player.equipment) + std::ssize(player.setAside.equipment);
    // `pieces` is the number about to be added, so this has to be asked before adding them. With
    // room for 100, 98 held and 1 set aside, one more fits and two are refused.
    require(held + pieces <= catalogue.limits.maxEquipment, kArmouryFull);
}

int wornPiece(const Catalogue& catalogue, const Player& player, int heroId, int slot) {
    // A piece does not record its slot, so it is read from the piece's kind. The first match is
    // returned, which relies on a hero wearing at most one piece in a slot.
    for (const auto& [id, piece] : player.equipment)
        if (piece.wearer == heroId && catalogue.equipment.at(piece.kind).slot() == slot) return id;
    return kNone;
}

// The division drops the fraction: 30 percent of 99 is 2970 / 100, which gives 29. Widening must
// come before the multiplication, as 50 times 2,000,000,000 does not fit 32 bits.
int salePrice(const Catalogue& catalogue, int fullPrice) {
    // A price may be near what an int holds; the share of it is at most the price.
    return static_cast<int>(std::int64_t{catalogue.limits.sellPercent} * fullPrice / 100);
}

Row attributeCells(const Attributes& attributes, const std::string& prefix) {
    return {{prefix + "str", attributes.str},
            {prefix + "wis", attributes.wis},
            {prefix + "dex", attributes.dex},
            {prefix + "luk", attributes.luk}};
}

Row pictureCells(const SkinDef& skin) {
    return {{"img1", skin.image1()}, {"px1", kPictureOffsetX}, {"py1", kPictureOffsetY},
            {"img2", skin.image2()}, {"px2", kPictureOffsetX}, {"py2", kPictureOffsetY}};
}

Row equipmentRow(const Catalogue& catalogue, const Player& player, const Equipment& piece) {
    const EquipDef& def = catalogue.equipment.at(piece.kind);
    // Null when nobody wears the piece, and then the name and picture take fillers. When it is
    // found, the hero must also be among the player's, whose chosen skin supplies the picture.
    const HeroDef* wearer = catalogue.heroes.find(piece.wearer);
    return Row{{"idx", piece.id},
               {"eIdx", def.id},
               {"name", def.nameText()},
               {"ex", def.exText()},
               {"img", def.image()},
               {"grade", def.grade},
               {"kind", 0},
               {"slot", def.slot()},
               {"type", def.type},
               {"gold", def.price},
               {"goldVal", salePrice(catalogue, def.price)},
               {"state", wearer ? 1 : 0},
               {"hIdx", piece.wearer},
               {"hName", wearer ? wearer->nameText() : kNone},
               {"hImg", wearer ? skinOf(catalogue, player.heroes.at(wearer->id)).image1() : "-1"}}
        .add(attributeCells(def.bonus));
}

void addItemRows(Reply& reply, const Catalogue& catalogue, const Player& player) {
    reply.list("item");
    // Items are held as one count for each id, so the id names both the entry and the item, and
    // fills both "idx" and "iIdx".
    for (const auto& [id, count] : player.items) {
        const ItemDef& item = catalogue.items.at(id);
        reply.add("item", {{"idx", id},
                           {"iIdx", id},
                           {"cnt", count},
                           {"name", item.nameText()},
                           {"ex", item.exText()},
                           {"img", item.image()},
                           {"kind", static_cast<int>(item.kind)},
                           {"bUse", useMessage(item.use)},
                           {"val", item.value},
                           {"gold", item.price}});
    }
}

}  // namespace sixfold::server
