#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/node.h"

namespace sixfold {

/// Hands one value from an input handler to a later step of the frame. What is posted while a value still
/// waits is dropped.
template <class Value>
class InputLatch {
public:
    void post(Value value) {
        if (!value_) value_ = std::move(value);
    }
    bool raised() const { return value_.has_value(); }
    std::optional<Value> take() { return std::exchange(value_, std::nullopt); }
    void clear() { value_.reset(); }

private:
    std::optional<Value> value_;
};

/// The node below `area` that lies under a canvas point and whose name begins with `prefix`. Null when
/// something outside `area` covers that point.
Node* itemAt(Node& area, Vec2 point, std::string_view prefix);

/// A tap on a node below `area` that is named by `prefix` and a number selects that number. A gesture that
/// ends more than half a world unit from where it began only scrolls, and a button takes its own taps.
void relayTaps(Node& area, std::string prefix, std::function<void(std::int64_t)> select);

/// `hold` runs when a node below `area` whose name begins with `prefix` is pressed, and `letGo` once when
/// that press ends or turns into a scroll.
void relayHolds(Node& area, std::string prefix, std::function<void(Node&)> hold, std::function<void()> letGo);

}  // namespace sixfold
