/*
 * Runs queued jobs on threads that start on demand and leave when idle. One mutex guards the
 * queue, both thread lists, the waiting count and the stopping flag, and it is released while a
 * job runs. A worker that leaves moves its own list node to retired_, and the next enqueue or
 * shutdown joins it.
 */
#include "server/worker_pool.h"

namespace sixfold::server {

WorkerPool::WorkerPool(std::size_t most, std::chrono::milliseconds idleLife)
    : most_(most), idleLife_(idleLife) {}

WorkerPool::~WorkerPool() {
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> job) {
    joinRetired();
    std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    // A notified worker counts as waiting until it wakes, so the whole queue is compared. With one
    // worker waiting and one job already queued for it, a second job makes 2 > 1 and starts a
    // thread.
    if (jobs_.size() > waiting_ && workers_.size() < most_) {
        workers_.emplace_front();
        // The new thread first needs mutex_, which is held here, so it cannot touch its list node
        // before the handle is stored.
        workers_.front() = std::thread(&WorkerPool::work, this, workers_.begin());
    } else {
        wake_.notify_one();
    }
}

void WorkerPool::shutdown() {
    // Once stopping, no worker leaves the list by itself: each finishes the jobs left and returns.
    std::list<std::thread> workers;
    {
        std::scoped_lock lock(mutex_);
        stopping_ = true;
        workers.splice(workers.end(), workers_);
        workers.splice(workers.end(), retired_);
    }
    wake_.notify_all();
    // Joined without the lock, which the workers need in order to empty the queue and return.
    for (std::thread& worker : workers) worker.join();
}

std::size_t WorkerPool::threads() {
    std::scoped_lock lock(mutex_);
    return workers_.size();
}

void WorkerPool::work(std::list<std::thread>::iterator self) {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++waiting_;
        const bool woken = wake_.wait_for(lock, idleLife_, [this] { return stopping_ || !jobs_.empty(); });
        --waiting_;
        // The queue is looked at before stopping_, so jobs left at shutdown still run.
        if (jobs_.empty()) {
            if (stopping_) return;
            if (!woken) break;
            continue;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
    // Joined by whoever comes next, since no thread can join itself.
    retired_.splice(retired_.end(), workers_, self);
}

void WorkerPool::joinRetired() {
    std::list<std::thread> retired;
    {
        std::scoped_lock lock(mutex_);
        retired.swap(retired_);
    }
    for (std::thread& worker : retired) worker.join();
}

}  // namespace sixfold::server
