#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace sixfold::server {

// The live connections of a TLS context, followed through OpenSSL's hooks since httplib gives no way to
// reach them. A connection must finish its handshake and its request within `requestTime` of its start or of
// its last reply; one that does not is hung up, or a client that trickles a byte at a time would keep its
// worker thread for as long as it pleased.
class Connections {
public:
    explicit Connections(std::chrono::milliseconds requestTime);
    ~Connections();

    void follow(SSL_CTX* context);
    // The connection's request has come whole, and is being answered for as long as that takes.
    void answering(const SSL* connection);
    // The connection's reply has gone; its next request may begin.
    void answered(const SSL* connection);
    // Hangs up on every connection, now and from now on: httplib stops only once each has ended.
    void hangUp();

private:
    using Moment = std::chrono::steady_clock::time_point;

    static int slot();
    static void noteOpened(const SSL* connection, int event, int);
    static void noteClosed(void* connection, void* follower, CRYPTO_EX_DATA*, int, long, void*);
    void setDeadline(const SSL* connection, Moment deadline);
    void watch();

    const std::chrono::milliseconds requestTime_;
    std::mutex mutex_;
    std::condition_variable stop_;
    std::map<const SSL*, Moment> deadlines_;
    bool closing_ = false;
    std::thread watcher_;
};

}  // namespace sixfold::server
