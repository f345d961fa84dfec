#pragma once

#include <functional>
#include <span>
#include <string>

#include "core/stf.h"
#include "engine/node.h"

// Items and equipment in lists. Their layout pieces, in common/items:
//
//     <item-cell name="GiftItem"/>   a template with "Img", "Text", "Cnt", "Select" and the cover "No", which
//                                    has a "Text" of its own; showItemCell() fills it
//     <goods-cell name="ShopItem"/>  a taller one that adds "PriceImg" and "Price"
//     <item-row name="View"/>        up to four cells side by side, 1000x260, for an ItemRow
//     <equip-card name="Data"/>      one piece of equipment in full, 700x260; showEquipCard() fills it

namespace sixfold {

class sceneScp;
class Texts;

/// How many of the item kind `iIdx` the player holds.
int heldCount(std::span<const itemStr> items, int iIdx);

/// An item that the player may choose, whether or not any is held.
struct ItemChoice {
    int iIdx;
    int name;
    std::string img;
    int held;
};

/// Writes "Text", "Img" and "Cnt", and covers the cell when none is held.
void showItemCell(Node& cell, const ItemChoice& item);

/// A centred row of items to choose from, each named by `prefix` and its id. A tap hands that id to `choose`,
/// for covered cells too, and plays no sound.
class ItemRow {
public:
    ItemRow(const sceneScp& scene, Node& row, std::string prefix, std::function<void(int iIdx)> choose);

    void show(std::span<const ItemChoice> items);
    /// Marks one item and no other; -1 marks none.
    void select(int iIdx);

private:
    const sceneScp& scene_;
    Node& row_;
    std::string prefix_;
    std::function<void(int)> choose_;
};

/// The grade and the type of a piece in one line.
std::string equipGradeLine(const Texts& texts, const equipStr& piece);
/// A line for each stat that a piece changes: a gain in green, a loss in red.
std::string equipStatLines(const Texts& texts, const equipStr& piece);
/// Writes "Name", "Pot", "Grade", "Type" and "Ex".
void showEquipCard(Node& card, const Texts& texts, const equipStr& piece);

}  // namespace sixfold
