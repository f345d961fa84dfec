#pragma once

#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/ui/scroll_view.h"

namespace sixfold {

/// The rows that a grid takes. One that is shorter than a full row counts two.
int gridRowCount(int count, int columns);

/// Fills a <list> with a grid, or a <strip> with a row, of copies of one template. Cells share the list's
/// width (a strip's height) and keep the template's proportions. The list scrolls by itself and keeps its
/// scroll position through a rebuild.
class ListView {
public:
    ListView(Node& view, const Node& prototype, int columns = 1);

    /// Replaces the cells. `fill` names each and writes its content. The content is as long as `room` cells
    /// where that is more than there are.
    void rebuild(std::size_t count, const std::function<void(Node& cell, std::size_t index)>& fill,
                 std::size_t room = 0);

    /// The same for a range of records: `fill(cell, record)`.
    template <class Records, class Fill>
    void show(const Records& records, Fill fill, std::size_t room = 0) {
        rebuild(
            std::size(records), [&](Node& cell, std::size_t i) { fill(cell, records[i]); }, room);
    }

    void clear() { rebuild(0, {}); }

    /// Shows the child "Select" of the cell with this name, and hides it in all others.
    void select(std::string_view cellName);

    Node& view() const { return view_; }
    Node& content() const { return content_; }
    ScrollView& scroll() const { return view_.scroll(); }

private:
    Vec2 cellSize() const;
    void place(Node& cell, int index, Vec2 size) const;
    void updateListScroll(int count, Vec2 size);

    Node& view_;
    Node& content_;
    const Node& prototype_;
    int columns_;
};

}  // namespace sixfold
