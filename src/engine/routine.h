#pragma once

#include <coroutine>
#include <list>
#include <utility>

namespace sixfold {

/// `co_await NextFrame{};` in a routine waits for the next frame.
using NextFrame = std::suspend_always;

/// Work that runs across frames, written as a coroutine. Routines::start runs it.
class Routine {
public:
    struct promise_type {
        float secondsLeft = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool done() const { return handle_.done(); }
    void step(float seconds) {
        float& left = handle_.promise().secondsLeft;
        left = left > seconds ? left - seconds : 0;
        if (left == 0 && !done()) handle_.resume();
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// `co_await Seconds{1.5F};` in a routine waits that long on the game clock.
struct Seconds : std::suspend_always {
    explicit Seconds(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle routine) const { routine.promise().secondsLeft = seconds; }

    float seconds;
};

/// The running routines of one owner. They die with it.
class Routines {
public:
    /// The routine's first step runs at once, the next in the following frame.
    void start(Routine routine) {
        routine.step(0);
        started_.push_back(std::move(routine));
    }

    /// Once a frame, after everything that may start a routine.
    void update(float seconds) {
        for (Routine& routine : running_) routine.step(seconds);
        running_.splice(running_.end(), started_);
        running_.remove_if([](const Routine& routine) { return routine.done(); });
    }

private:
    std::list<Routine> running_;
    std::list<Routine> started_;
};

}  // namespace sixfold
