#pragma once

#include "engine/geometry.h"

namespace sixfold {

class Node;

/// Makes its node a window onto the child "ScrollPanel", which follows the finger and the wheel and coasts
/// after a flick. The child "Scrollbar", if any, keeps its "Handle" in step and can be dragged.
class ScrollView {
public:
    explicit ScrollView(Node& node) : node_(node) {}

    /// From 0 to 1. At 1 the top shows, or the right end of a horizontal view.
    float position() const { return position_; }
    void setPosition(float position);
    void scrollToStart() { setPosition(horizontal ? 0 : 1); }
    /// Scrolls just far enough to bring a child of the content into view.
    void reveal(const Node& item);

    /// Content that fits stands at the start and does not scroll.
    void setContentLength(float length);
    bool scrollable() const { return travel() > 0; }

    /// Moves the content by `step`, in canvas units.
    void drag(Vec2 step);
    void dragBarTo(Vec2 canvasPoint);
    /// Positive notches scroll towards the start.
    void wheel(float notches);
    void setHeld(bool held);
    void update(float seconds);

    bool horizontal = false;

private:
    int axis() const { return horizontal ? 0 : 1; }
    float travel() const;
    void shift(float distance);
    void place();

    Node& node_;
    float position_ = 1;
    float length_ = 0;
    float dragged_ = 0;
    float speed_ = 0;
    bool held_ = false;
};

}  // namespace sixfold
