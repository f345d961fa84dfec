#include "server/connections.h"

#include <sys/socket.h>

#include "server/limited_reads.h"

namespace sixfold::server {
namespace {

using std::chrono::steady_clock;

constexpr std::chrono::milliseconds kWatchStep{100};

void cutOff(const SSL* connection) {
    shutdown(SSL_get_fd(connection), SHUT_RDWR);
}

}  // namespace

Connections::Connections(RequestLimits limits) : limits_(limits), watcher_([this] { watch(); }) {}

Connections::~Connections() {
    close();
    watcher_.join();
}

void Connections::follow(SSL_CTX* context) {
    SSL_CTX_set_app_data(context, this);
    SSL_CTX_set_info_callback(context, noteOpened);
}

bool Connections::answering(const SSL* connection) {
    const std::scoped_lock lock(mutex_);
    const auto followed = allowances_.find(connection);
    // A close from the client's side of TLS comes as a read of nothing, which the filter cannot tell apart.
    const bool closedByClient = (SSL_get_shutdown(connection) & SSL_RECEIVED_SHUTDOWN) != 0;
    if (closing_ || followed == allowances_.end() || followed->second.hungUp || closedByClient) return false;
    followed->second.deadline = Moment::max();
    followed->second.answering = true;
    return true;
}

void Connections::refusing(const SSL* connection) {
    const std::scoped_lock lock(mutex_);
    if (const auto followed = allowances_.find(connection); followed != allowances_.end())
        followed->second.lastRequest = true;
}

void Connections::answered(const SSL* connection) {
    const std::scoped_lock lock(mutex_);
    const auto followed = allowances_.find(connection);
    if (followed == allowances_.end()) return;
    followed->second.answering = false;
    if (followed->second.lastRequest || closing_) {
        followed->second.hungUp = true;
    } else if (!followed->second.hungUp) {
        followed->second = fresh();
    }
}

void Connections::close() {
    {
        const std::scoped_lock lock(mutex_);
        closing_ = true;
        // A request that is being read is cut off, and so never carried out; one being answered keeps its
        // connection, or the reply of what it did would be lost.
        for (auto& followed : allowances_) {
            if (!followed.second.answering) hangUpOn(followed);
        }
    }
    stop_.notify_all();
}

bool Connections::closing() const {
    const std::scoped_lock lock(mutex_);
    return closing_;
}

std::size_t Connections::beginRead(const SSL* connection) {
    const std::scoped_lock lock(mutex_);
    const auto followed = allowances_.find(connection);
    if (followed == allowances_.end()) return 0;
    Allowance& allowance = followed->second;
    // A client that keeps the socket full is never stopped by its shutdown, so time is checked here too. The
    // rest of a request that was cut short is never read as the next.
    if (spent(allowance)) allowance.hungUp = true;
    return allowance.hungUp ? 0 : allowance.bytes;
}

void Connections::spend(const SSL* connection, std::size_t bytes) {
    const std::scoped_lock lock(mutex_);
    if (const auto followed = allowances_.find(connection); followed != allowances_.end())
        followed->second.bytes -= std::min(bytes, followed->second.bytes);
}

bool Connections::spent(const SSL* connection) const {
    const std::scoped_lock lock(mutex_);
    const auto followed = allowances_.find(connection);
    return followed == allowances_.end() || spent(followed->second);
}

void Connections::ended(const SSL* connection) {
    const std::scoped_lock lock(mutex_);
    if (const auto followed = allowances_.find(connection); followed != allowances_.end())
        followed->second.hungUp = true;
}

int Connections::slot() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, noteClosed);
    return index;
}

void Connections::noteOpened(const SSL* connection, int event, int) {
    if (event != SSL_CB_HANDSHAKE_START) return;
    auto* self = static_cast<Connections*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(connection)));
    SSL_set_ex_data(const_cast<SSL*>(connection), slot(), self);
    const std::scoped_lock lock(self->mutex_);
    // A renegotiation starts a handshake too, and must not buy more time.
    const auto [followed, added] = self->allowances_.try_emplace(connection, self->fresh());
    if (added) limitReads(const_cast<SSL*>(connection), *self);
    if (self->closing_) hangUpOn(*followed);
}

void Connections::noteClosed(void* connection, void* follower, CRYPTO_EX_DATA*, int, long, void*) {
    auto* self = static_cast<Connections*>(follower);
    if (!self) return;
    const std::scoped_lock lock(self->mutex_);
    self->allowances_.erase(static_cast<const SSL*>(connection));
}

void Connections::hangUpOn(std::pair<const SSL* const, Allowance>& followed) {
    followed.second.hungUp = true;
    followed.second.shut = true;
    cutOff(followed.first);
}

bool Connections::spent(const Allowance& allowance) const {
    return closing_ || allowance.hungUp || allowance.bytes == 0 || allowance.deadline <= steady_clock::now();
}

Connections::Allowance Connections::fresh() const {
    return {steady_clock::now() + limits_.time, limits_.bytes};
}

// The socket is only shut down, never closed, here: its worker closes it after OpenSSL has let go of the
// connection, which takes it out of the map under the same lock first. Shutting it down wakes a worker that
// waits on a silent client.
void Connections::watch() {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, kWatchStep, [this] { return closing_; })) {
        const Moment now = steady_clock::now();
        for (auto& followed : allowances_) {
            if (followed.second.deadline <= now && !followed.second.hungUp) hangUpOn(followed);
        }
    }
}

}  // namespace sixfold::server
