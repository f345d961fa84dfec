#pragma once

#include <functional>

#include "engine/node.h"

namespace sixfold {

class sceneScp;

/// The pop-up that asks how many. Its plus and minus buttons click, step the count, wrapping around at 1 and
/// at the limit, and call `redraw` for whatever depends on it. Its layout piece, of common/items, is
///
///     <count-picker name="popCnt" title="90391" guide="90394" ok="90396" on-ok="..." on-exit="...">
///       <node name="Sel" size="1040,300" at="0,150">      the owner's own content, in this place
///         <stock-box name="Item" at="265,0"/>             optional: see showStock()
///       </node>
///     </count-picker>
///
/// A further line, such as a total, fits at y -222. The owner's two handlers send the request and hide it.
class CountPicker {
public:
    CountPicker(const sceneScp& scene, Node& popUp, std::function<void()> redraw);
    CountPicker(const CountPicker&) = delete;
    CountPicker& operator=(const CountPicker&) = delete;

    /// Shows it with a count of 1, and calls `redraw`.
    void open(int limit);
    void hide() { popUp_.hide(); }
    int count() const { return count_; }

    /// Writes how many there are ("Cnt1") and how many would be left ("Cnt2") into a <stock-box>, or into any
    /// node with these two labels.
    void showStock(Node& box) const;

private:
    void setCount(int count);

    Node& popUp_;
    std::function<void()> redraw_;
    int limit_ = 1;
    int count_ = 1;
};

}  // namespace sixfold
