#include "server/connections.h"

#include <sys/socket.h>

namespace sixfold::server {
namespace {

using std::chrono::steady_clock;

constexpr std::chrono::milliseconds kWatchStep{100};

void cutOff(const SSL* connection) {
    shutdown(SSL_get_fd(connection), SHUT_RDWR);
}

}  // namespace

Connections::Connections(std::chrono::milliseconds requestTime)
    : requestTime_(requestTime), watcher_([this] { watch(); }) {}

Connections::~Connections() {
    hangUp();
    watcher_.join();
}

void Connections::follow(SSL_CTX* context) {
    SSL_CTX_set_app_data(context, this);
    SSL_CTX_set_info_callback(context, noteOpened);
}

void Connections::answering(const SSL* connection) {
    setDeadline(connection, Moment::max());
}

void Connections::answered(const SSL* connection) {
    setDeadline(connection, steady_clock::now() + requestTime_);
}

void Connections::hangUp() {
    {
        const std::scoped_lock lock(mutex_);
        closing_ = true;
        for (const auto& [connection, deadline] : deadlines_) cutOff(connection);
    }
    stop_.notify_all();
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
    self->deadlines_.try_emplace(connection, steady_clock::now() + self->requestTime_);
    if (self->closing_) cutOff(connection);
}

void Connections::noteClosed(void* connection, void* follower, CRYPTO_EX_DATA*, int, long, void*) {
    auto* self = static_cast<Connections*>(follower);
    if (!self) return;
    const std::scoped_lock lock(self->mutex_);
    self->deadlines_.erase(static_cast<const SSL*>(connection));
}

void Connections::setDeadline(const SSL* connection, Moment deadline) {
    const std::scoped_lock lock(mutex_);
    if (const auto followed = deadlines_.find(connection); followed != deadlines_.end())
        followed->second = deadline;
}

// The socket is only shut down, never closed, here: httplib closes it after OpenSSL has let go of the
// connection, which takes it out of the map under the same lock first.
void Connections::watch() {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, kWatchStep, [this] { return closing_; })) {
        const Moment now = steady_clock::now();
        for (auto& [connection, deadline] : deadlines_) {
            if (deadline > now) continue;
            cutOff(connection);
            deadline = Moment::max();
        }
    }
}

}  // namespace sixfold::server
