#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace sixfold::server {

// The threads that serve connections. Each connection keeps its thread until it closes, so a fixed few would
// let a handful of silent ones shut everyone else out; this pool grows while every thread is busy, up to
// `most`, and a thread that has had nothing to do for `idleLife` leaves.
class WorkerPool : public httplib::TaskQueue {
public:
    WorkerPool(std::size_t most, std::chrono::milliseconds idleLife);
    ~WorkerPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

    std::size_t threads();

private:
    void work(std::list<std::thread>::iterator self);
    void joinRetired();

    const std::size_t most_;
    const std::chrono::milliseconds idleLife_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::list<std::thread> workers_;
    std::list<std::thread> retired_;
    std::size_t waiting_ = 0;
    bool stopping_ = false;
};

}  // namespace sixfold::server
