#include "tests/server/held_turn.h"

namespace sixfold::server {

using namespace std::chrono_literals;

Clock HeldTurn::clock() {
    return [this] { return read(); };
}

void HeldTurn::holdNext() {
    const std::scoped_lock lock(mutex_);
    holding_ = !letGo_;
}

bool HeldTurn::waitUntilHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [this] { return held_; });
}

void HeldTurn::letGo() {
    {
        const std::scoped_lock lock(mutex_);
        letGo_ = true;
        holding_ = false;
    }
    changed_.notify_all();
}

Seconds HeldTurn::read() {
    std::unique_lock lock(mutex_);
    if (holding_) {
        holding_ = false;
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return letGo_; });
    }
    return now_;
}

}  // namespace sixfold::server
