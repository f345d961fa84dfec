/*
 * Steps a count between 1 and the limit given to open(), sending each change through setCount(),
 * which stores it before calling `redraw_`, so the owner's redraw can already read count() and
 * showStock().
 */
#include "scenes/common/count_picker.h"

#include "core/scene/scene_scp.h"

namespace sixfold {

CountPicker::CountPicker(const sceneScp& scene, Node& popUp, std::function<void()> redraw)
    : popUp_(popUp), redraw_(std::move(redraw)) {
    popUp["BtnPlus"].onClick([this, &scene](Node&) {
        scene.playClick();
        setCount(count_ < limit_ ? count_ + 1 : 1);
    });
    popUp["BtnMinus"].onClick([this, &scene](Node&) {
        scene.playClick();
        // With a limit of 0 both buttons leave the count at 1.
        setCount(count_ > 1 ? count_ - 1 : std::max(limit_, 1));
    });
}

void CountPicker::open(int limit) {
    limit_ = limit;
    popUp_.show();
    setCount(1);
}

void CountPicker::showStock(Node& box) const {
    box["Cnt1"].setNumber(limit_);
    box["Cnt2"].setNumber(std::int64_t{limit_} - count_);
}

void CountPicker::setCount(int count) {
    count_ = count;
    popUp_["MainCnt"].setNumber(count);
    redraw_();
}

}  // namespace sixfold
