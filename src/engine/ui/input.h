#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/node.h"
#include "engine/screen.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_event.h"

namespace sixfold {

/// What the window, or whoever stands in for it, reports.
struct InputEvent {
    enum class Kind { Down, Move, Up, Wheel, Text, Composing, Key, Back, Resume };

    Kind kind;
    Vec2 pixel{0};
    std::int64_t finger = 0;
    float notches = 0;
    std::string text;
    EditKey key = EditKey::Enter;
};

/// Turns queued input events into clicks, scrolling, typing and pointer events of a node tree.
class Input {
public:
    /// A pointer that strays further than this many world units has not tapped.
    static constexpr float kTapTolerance = 0.5F;

    explicit Input(const Screen& screen) : screen_(screen) {}

    void post(InputEvent event) { queue_.push_back(std::move(event)); }
    bool idle() const { return queue_.empty(); }

    /// Once a frame. A frame sees at most one press or release, so that a scene runs between any two.
    /// `act` is called for a clicked button that names its handler.
    void dispatch(Node& root, const std::function<void(Node&)>& act);

    bool backReleased() const { return back_; }
    bool resumed() const { return resumed_; }
    /// While two fingers are down or the wheel turns outside a list: by how many pixels the fingers moved
    /// apart in this frame.
    std::optional<float> pinch() const { return pinch_; }
    /// The input field that takes the keys, if any.
    Node* focused() const { return focused_.get(); }

private:
    struct Finger {
        std::int64_t id;
        Vec2 pixel;
    };

    struct Gesture {
        PointerEvent last;
        Vec2 pressedAt{0};
        bool dragging = false;
        bool onScrollbar = false;
        NodeRef button, list;
        std::vector<NodeRef> listeners;
    };

    void handle(const InputEvent& event, Node& root, const std::function<void(Node&)>& act);
    void fingerDown(const InputEvent& event, Node& root);
    void fingerMoved(const InputEvent& event);
    void press(Vec2 canvas, Node& root);
    void drag(Vec2 canvas);
    /// Returns the button that was clicked, if any.
    Node* endGesture(PointerEvent::Phase phase, Node& root);
    void tell(PointerEvent::Phase phase);
    void wheel(const InputEvent& event, Node& root);
    void edit(const InputEvent& event);
    void focus(Node* field);

    const Screen& screen_;
    std::deque<InputEvent> queue_;
    std::vector<Finger> fingers_;
    std::optional<Gesture> gesture_;
    NodeRef focused_;
    std::optional<float> pinch_;
    float wheelPinch_ = 0;
    bool back_ = false;
    bool resumed_ = false;
};

}  // namespace sixfold
