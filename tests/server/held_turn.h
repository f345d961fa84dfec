#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "server/clock.h"

namespace sixfold::server {

// A server clock on a time that stands still, which can hold a request inside its turn: the server reads its
// clock once it has taken the request's turn, so the one held keeps every other request from its own until it
// is let go. A test does what it likes meanwhile.
class HeldTurn {
public:
    explicit HeldTurn(Seconds now) : now_(now) {}

    // Its copies read this one, which must outlive the server.
    Clock clock();
    // The next request to read the clock is held.
    void holdNext();
    // Waits, for a few seconds at most, until a request is held. False when none came.
    [[nodiscard]] bool waitUntilHeld();
    // The request held goes on, and none is held from now on.
    void letGo();

private:
    Seconds read();

    std::mutex mutex_;
    std::condition_variable changed_;
    const Seconds now_;
    bool holding_ = false;
    bool held_ = false;
    bool letGo_ = false;
};

}  // namespace sixfold::server
