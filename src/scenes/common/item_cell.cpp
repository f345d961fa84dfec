/*
 * Fills the cells that show items and the cards and lines that describe equipment. ItemRow spawns
 * a cell for each choice and names it by prefix and id; select() later finds the chosen cell by
 * that same name, so the row keeps no list of its own.
 */
#include "scenes/common/item_cell.h"

#include "core/numbers.h"
#include "core/scene/scene_scp.h"
#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"

namespace sixfold {
namespace {

constexpr float kRowPitch = 250;

}  // namespace

int heldCount(std::span<const itemStr> items, int iIdx) {
    const itemStr* stack = findRow(items, &itemStr::iIdx, iIdx);
    // No stack of this kind counts as none held.
    return stack ? stack->cnt : 0;
}

void showItemCell(Node& cell, const ItemChoice& item) {
    cell["Text"].setTextId(item.name);
    showPicture(cell["Img"], kItemPictures, item.img);
    cell["Cnt"].setNumber(item.held);
    setCovered(cell, item.held < 1);
}

ItemRow::ItemRow(const sceneScp& scene, Node& row, std::string prefix, std::function<void(int)> choose)
    : scene_(scene), row_(row), prefix_(std::move(prefix)), choose_(std::move(choose)) {}

void ItemRow::show(std::span<const ItemChoice> items) {
    row_.destroyChildren();
    for (const ItemChoice& item : items) {
        Node& cell = scene_.spawn("itemChoice", row_, numbered(prefix_, item.iIdx));
        showItemCell(cell, item);
        // The id is copied into the handler, because the span behind `item` need not live until
        // the tap.
        cell.onClick([this, iIdx = item.iIdx](Node&) { choose_(iIdx); });
    }
    // Comes after the loop, since the first position depends on how many cells there are.
    centreRow(row_, kRowPitch);
}

void ItemRow::select(int iIdx) {
    const std::string chosen = numbered(prefix_, iIdx);
    // Each cell is set, not just the chosen one, which also clears the earlier mark.
    for (const auto& cell : row_.children()) (*cell)["Select"].show(cell->name() == chosen);
}

std::string equipGradeLine(const Texts& texts, const equipStr& piece) {
    return texts.format(ENUM_UI::GRADETEXT, piece.grade) + ' ' + texts.getText(getEquipTypeNum(piece.type));
}

std::string equipStatLines(const Texts& texts, const equipStr& piece) {
    std::string lines;
    for (const auto& [label, value] : {std::pair{ENUM_UI::STR, piece.str},
                                       {ENUM_UI::WIS, piece.wis},
                                       {ENUM_UI::DEX, piece.dex},
                                       {ENUM_UI::LUK, piece.luk}}) {
        if (value == 0) continue;
        if (!lines.empty()) lines += '\n';
        // A loss brings its own minus sign, so only a gain needs a written plus. Strength 5,
        // wisdom 0 and dexterity -2 give two lines, ending in +5 and -2.
        lines += formatText(value > 0 ? "{0} <color=#00FF00>+{1}</color>" : "{0} <color=#FF0000>{1}</color>",
                            texts.getText(label), value);
    }
    return lines;
}

void showEquipCard(Node& card, const Texts& texts, const equipStr& piece) {
    card["Name"].setTextId(piece.name);
    showPot(card["Pot"], kEquipPictures, piece.img);
    card["Grade"].setText(texts.format(ENUM_UI::GRADETEXT, piece.grade));
    card["Type"].setTextId(getEquipTypeNum(piece.type));
    card["Ex"].setText(equipStatLines(texts, piece));
}

}  // namespace sixfold
