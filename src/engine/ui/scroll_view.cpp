/*
 * Turns drags, wheel notches, bar presses and flicks into one position from 0 to 1, from which
 * place() lays out the content and the scrollbar handle. Drags move the content at once and are
 * also summed, so that update(), run once a frame, can derive the speed of a flick from them.
 */
#include "engine/ui/scroll_view.h"

#include <utility>

#include "engine/node.h"

namespace sixfold {
namespace {

constexpr float kWheelStep = 140;
constexpr float kLeastHandle = 60;
constexpr float kFriction = 5;
constexpr float kRestingSpeed = 40;

}  // namespace

float ScrollView::travel() const {
    return length_ - node_.size()[axis()];
}

void ScrollView::setPosition(float position) {
    position_ = std::clamp(position, 0.F, 1.F);
    speed_ = 0;
    place();
}

// At most one end of a short item sticks out, and that overhang is the distance. With a view of 0
// to 100 and an item at 120 to 150 the shift is -50, which puts the item at 70 to 100.
void ScrollView::reveal(const Node& item) {
    const Rect view = node_.canvasRect();
    const Rect wanted = item.canvasRect();
    const int a = axis();
    shift(std::max(view.min[a] - wanted.min[a], 0.F) + std::min(view.max[a] - wanted.max[a], 0.F));
}

void ScrollView::setContentLength(float length) {
    length_ = length;
    place();
}

// A positive distance moves the content up or right, which lowers the position.
void ScrollView::shift(float distance) {
    if (!scrollable()) return;
    position_ = std::clamp(position_ - distance / travel(), 0.F, 1.F);
    place();
}

void ScrollView::drag(Vec2 step) {
    dragged_ += step[axis()];
    shift(step[axis()]);
}

// Centres the handle on the point. Only the track left over by the handle counts as room, and
// setPosition() clamps points beyond it.
void ScrollView::dragBarTo(Vec2 canvasPoint) {
    const int a = axis();
    const Rect bar = node_["Scrollbar"].canvasRect();
    const float handle = node_["Scrollbar/Handle"].canvasRect().size()[a];
    const float room = bar.size()[a] - handle;
    if (scrollable() && room > 0) setPosition((canvasPoint[a] - bar.min[a] - handle / 2) / room);
}

void ScrollView::wheel(float notches) {
    shift(notches * (horizontal ? kWheelStep : -kWheelStep));
}

void ScrollView::setHeld(bool held) {
    held_ = held;
    if (held) speed_ = 0;
}

void ScrollView::update(float seconds) {
    const float dragged = std::exchange(dragged_, 0.F);
    if (held_ && seconds > 0) {
        // A finger that rests for a frame before it lifts flicks nothing.
        speed_ = dragged == 0 ? 0 : (speed_ + dragged / seconds) / 2;
    } else if (std::abs(speed_) > kRestingSpeed) {
        shift(speed_ * seconds);
        speed_ *= std::exp(-kFriction * seconds);
    }
    place();
}

void ScrollView::place() {
    const int a = axis();
    const float atStart = horizontal ? 0 : 1;
    Placement& content = node_["ScrollPanel"].placement;
    content.anchorMin[a] = content.anchorMax[a] = content.pivot[a] = 0.5F;
    content.extra[a] = length_;
    // With a travel of 400, position 1 puts the content's centre at -200 and position 0 at 200.
    // For content that fits, travel is negative and the same formula sets it flush with the start.
    content.position[a] = ((scrollable() ? position_ : atStart) * 2 - 1) * -travel() / 2;

    Node* bar = node_.find("Scrollbar");
    if (!bar) return;
    const float track = bar->size()[a];
    const float share = scrollable() ? node_.size()[a] / length_ : 1;
    Placement& handle = (*bar)["Handle"].placement;
    handle.extra[a] = std::min(track, std::max(track * share, kLeastHandle));
    handle.position[a] = (position_ - 0.5F) * (track - handle.extra[a]);
    bar->setOpacity(scrollable() ? 1 : 0.25F);
}

}  // namespace sixfold
