/*
 * Lays out copies of one template in a scrolling content node. A rebuild measures a cell, empties
 * the content, sets its scroll length, then copies, places and fills the cells in order. The
 * scroll view's horizontal flag decides between a single row and a grid, and measuring, placing
 * and scroll length must agree on it.
 */
#include "core/scene/list_view.h"

#include <algorithm>

namespace sixfold {

int gridRowCount(int count, int columns) {
    // 7 cells in 3 columns give 2 + 1 = 3 rows. A count of 0 would give 1, so updateListScroll
    // handles that case itself.
    return (count < columns ? 1 : count / columns) + (count % columns != 0 ? 1 : 0);
}

ListView::ListView(Node& view, const Node& prototype, int columns)
    : view_(view), content_(view["ScrollPanel"]), prototype_(prototype), columns_(std::max(columns, 1)) {}

void ListView::rebuild(std::size_t count, const std::function<void(Node&, std::size_t)>& fill,
                       std::size_t room) {
    const Vec2 size = cellSize();
    content_.destroyChildren();
    updateListScroll(static_cast<int>(std::max(count, room)), size);
    for (std::size_t i = 0; i < count; ++i) {
        Node& cell = content_.addCopy(prototype_, {});
        place(cell, static_cast<int>(i), size);
        fill(cell, i);
    }
}

void ListView::select(std::string_view cellName) {
    for (const auto& cell : content_.children()) (*cell)["Select"].show(cell->name() == cellName);
}

Vec2 ListView::cellSize() const {
    const Vec2 shape = prototype_.size();
    const Vec2 room = content_.size();
    // A 200 by 100 template in a grid 900 wide with 3 columns scales by 900 / 3 / 200 = 1.5, to
    // 300 by 150.
    return shape * (scroll().horizontal ? room.y / shape.y : room.x / static_cast<float>(columns_) / shape.x);
}

void ListView::place(Node& cell, int index, Vec2 size) const {
    Placement& place = cell.placement;
    place.pivot = Vec2{0.5F};
    if (scroll().horizontal) {
        place.anchorMin = {0, 0};
        place.anchorMax = {0, 1};
        place.extra = {size.x, 0};
        place.position = {(static_cast<float>(index) + 0.5F) * size.x, 0};
        return;
    }
    // Index 7 in 3 columns is column 1, row 2: anchored from 1/3 to 2/3 of the width, its centre
    // 2.5 cell heights below the top.
    const Vec2 grid(index % columns_, index / columns_);
    place.anchorMin = {grid.x / static_cast<float>(columns_), 1};
    place.anchorMax = {(grid.x + 1) / static_cast<float>(columns_), 1};
    place.extra = {0, size.y};
    place.position = {0, -(grid.y + 0.5F) * size.y};
}

void ListView::updateListScroll(int count, Vec2 size) {
    const int rows = count > 0 ? gridRowCount(count, columns_) : 0;
    scroll().setContentLength(static_cast<float>(rows) * (scroll().horizontal ? size.x : size.y));
}

}  // namespace sixfold
