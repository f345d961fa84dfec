/*
 * Works through the queued events each frame and turns them into clicks, drags, scrolling, pinches
 * and edits. `dispatch` stops after an event that ends the frame, and the rest wait in the queue.
 * A lone finger opens a gesture in `press`, `drag` carries it on and `endGesture` closes it, while
 * `tell` reports the phases to the listeners gathered at the press. A second finger cancels the
 * gesture and the pair pinches instead.
 */
#include "engine/ui/input.h"

#include <glm/geometric.hpp>

#include "engine/ui/picking.h"
#include "engine/ui/scroll_view.h"

namespace sixfold {
namespace {

using Kind = InputEvent::Kind;
using Phase = PointerEvent::Phase;

// In world units, compared with the farther of the two axes.
constexpr float kDragThreshold = 0.1F;

// A zoom moves by a small step a frame, so one notch of the wheel pinches for several frames.
constexpr float kPinchFramesPerNotch = 6;
// Three notches' worth; further turning is not saved up.
constexpr float kMostPinchFrames = 18;

bool endsTheFrame(Kind kind) {
    return kind == Kind::Down || kind == Kind::Up || kind == Kind::Back || kind == Kind::Resume;
}

Node* nearest(Node* node, bool (*wanted)(const Node&)) {
    while (node && !wanted(*node)) node = node->parent();
    return node;
}

Node* buttonOf(Node* hit) {
    return nearest(hit, [](const Node& node) { return node.touch.isButton(); });
}

// A list that cannot scroll is passed over, so one around it may take the drag or the wheel.
Node* listOf(Node* hit) {
    return nearest(hit, [](const Node& node) { return node.asScroll() && node.asScroll()->scrollable(); });
}

}  // namespace

void Input::dispatch(Node& root, const std::function<void(Node&)>& act) {
    back_ = resumed_ = false;
    // Two resting fingers report 0, not nothing, so a held pinch differs from none.
    pinch_ = fingers_.size() == 2 ? std::optional(0.F) : std::nullopt;
    if (focused_ && !focused_->visible()) focus(nullptr);

    while (!queue_.empty()) {
        // Taken off the queue first, since a handler may post new events.
        const InputEvent event = std::move(queue_.front());
        queue_.pop_front();
        handle(event, root, act);
        if (endsTheFrame(event.kind)) break;
    }
    if (wheelPinch_ != 0) {
        // Spends at most 1 a frame: one notch stores 6 and pinches for six frames. This replaces
        // what the fingers gave in the same frame.
        pinch_ = std::clamp(wheelPinch_, -1.F, 1.F);
        wheelPinch_ -= *pinch_;
    }
}

void Input::handle(const InputEvent& event, Node& root, const std::function<void(Node&)>& act) {
    switch (event.kind) {
        case Kind::Down: fingerDown(event, root); break;
        case Kind::Move: fingerMoved(event); break;
        case Kind::Up:
            std::erase_if(fingers_, [&](const Finger& finger) { return finger.id == event.finger; });
            if (Node* button = endGesture(Phase::Release, root)) {
                // A copy, so the handler can outlive a change to the button it was called for.
                const auto handler = button->touch.onClick ? button->touch.onClick : act;
                handler(*button);
            }
            break;
        case Kind::Wheel: wheel(event, root); break;
        case Kind::Text:
        case Kind::Composing:
        case Kind::Key: edit(event); break;
        case Kind::Back: back_ = true; break;
        case Kind::Resume: resumed_ = true; break;
    }
}

void Input::fingerDown(const InputEvent& event, Node& root) {
    endGesture(Phase::Cancel, root);
    // Drops an entry with the same id, left over if its release never came, so a finger is not
    // counted twice.
    std::erase_if(fingers_, [&](const Finger& finger) { return finger.id == event.finger; });
    fingers_.push_back({event.finger, event.pixel});
    if (fingers_.size() == 1) press(screen_.toCanvas(event.pixel), root);
}

void Input::fingerMoved(const InputEvent& event) {
    const auto finger = std::ranges::find(fingers_, event.finger, &Finger::id);
    // Moves of a pointer that is not down are ignored.
    if (finger == fingers_.end()) return;
    const auto spread = [&] { return glm::distance(fingers_.front().pixel, fingers_.back().pixel); };
    const float before = spread();
    finger->pixel = event.pixel;
    // Several moves in a frame add up: fingers going from 100 to 112 pixels apart add 12.
    if (fingers_.size() == 2) pinch_ = pinch_.value_or(0) + spread() - before;
    drag(screen_.toCanvas(event.pixel));
}

void Input::press(Vec2 canvas, Node& root) {
    Node* hit = pick(root, canvas);
    // A press on anything but an input field takes the focus away.
    focus(hit && hit->asInput() ? hit : nullptr);

    Gesture& gesture = gesture_.emplace(Gesture{});
    gesture.pressedAt = canvas;
    gesture.last = {.canvas = canvas, .world = screen_.toWorld(canvas)};
    if (Node* button = buttonOf(hit)) {
        gesture.button = *button;
        button->touch.pressed = gesture.last.onButton = true;
    }
    if (Node* list = listOf(hit)) {
        gesture.list = *list;
        list->scroll().setHeld(true);
        gesture.onScrollbar = hit == list->find("Scrollbar");
        if (gesture.onScrollbar) list->scroll().dragBarTo(canvas);
    }
    // Listeners are gathered from the hit node upwards and stay the same until the gesture ends,
    // wherever the pointer goes. The scrollbar keeps its gesture to itself.
    for (Node* node = gesture.onScrollbar ? nullptr : hit; node; node = node->parent()) {
        if (!node->touch.listeners.empty()) gesture.listeners.emplace_back(*node);
    }
    tell(Phase::Press);
}

void Input::drag(Vec2 canvas) {
    if (!gesture_) return;
    Gesture& gesture = *gesture_;
    PointerEvent& event = gesture.last;
    const Vec2 travel = screen_.toWorld(canvas - gesture.pressedAt);
    // The farthest reach so far, so a pointer that comes back to its start has still strayed.
    const float strayed = std::max({event.strayed, std::abs(travel.x), std::abs(travel.y)});
    if (strayed < kDragThreshold) return;
    // Sent before the event is updated, so it still carries the point of the press.
    if (!gesture.dragging) tell(Phase::BeginDrag);
    gesture.dragging = true;

    // `event.canvas` is read before it is overwritten. Moves below the threshold did not touch it,
    // so the first step covers the whole way from the press.
    event = {Phase::Drag,           canvas,  screen_.toWorld(canvas), travel,
             canvas - event.canvas, strayed, event.onButton};
    if (gesture.list) {
        ScrollView& list = gesture.list->scroll();
        gesture.onScrollbar ? list.dragBarTo(canvas) : list.drag(event.step);
        // Once the list has been dragged this far, letting go no longer clicks. Outside a list the
        // distance does not matter, only where the pointer is released.
        if (gesture.button && strayed > kTapTolerance) gesture.button->touch.pressed = false;
    }
    tell(Phase::Drag);
}

Node* Input::endGesture(Phase phase, Node& root) {
    if (!gesture_) return nullptr;
    const NodeRef button = gesture_->button;
    // The click is settled before the listeners run, as they may change the tree. It uses the last
    // point that `drag` recorded, or the press if there was none.
    const bool clicked = phase == Phase::Release && button && button->touch.pressed &&
                         buttonOf(pick(root, gesture_->last.canvas)) == button.get();
    if (button) button->touch.pressed = false;
    if (gesture_->list) gesture_->list->scroll().setHeld(false);
    gesture_->last.step = {0, 0};
    tell(phase);
    gesture_.reset();
    return clicked ? button.get() : nullptr;
}

void Input::tell(Phase phase) {
    if (!gesture_) return;
    gesture_->last.phase = phase;
    for (const NodeRef& node : gesture_->listeners) {
        if (!node) continue;
        // A copy, because a listener may add or remove listeners while this loop runs.
        const auto listeners = node->touch.listeners;
        for (const auto& listener : listeners) listener(gesture_->last);
    }
}

void Input::wheel(const InputEvent& event, Node& root) {
    Node* hit = pick(root, screen_.toCanvas(event.pixel));
    if (Node* list = listOf(hit)) {
        list->scroll().wheel(event.notches);
    } else {
        wheelPinch_ = std::clamp(wheelPinch_ + event.notches * kPinchFramesPerNotch, -kMostPinchFrames,
                                 kMostPinchFrames);
    }
}

void Input::edit(const InputEvent& event) {
    if (!focused_) return;
    InputField& field = focused_->input();
    if (event.kind == Kind::Text) {
        field.insert(event.text);
    } else if (event.kind == Kind::Composing) {
        field.compose(event.text);
    } else if (event.key == EditKey::Enter) {
        focus(nullptr);
    } else {
        field.press(event.key);
    }
}

void Input::focus(Node* field) {
    // The old field is told first, which makes it keep an unfinished syllable. Pressing the
    // focused field again goes through the same steps.
    if (focused_) focused_->input().setFocused(false);
    focused_ = field ? NodeRef(*field) : NodeRef();
    if (field) field->input().setFocused(true);
}

}  // namespace sixfold
