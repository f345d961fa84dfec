#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace sixfold::server {

// What one request may take of the connection that brings it, counted from the connection's start or from its
// last reply: the handshake counts towards the first request.
struct RequestLimits {
    std::chrono::milliseconds time;
    // Everything read from the socket, TLS framing included.
    std::size_t bytes;
};

// The live connections of a TLS context, followed through OpenSSL's hooks, so that each is found from the
// SSL that its worker holds. A connection whose request has not come whole within its limits is hung up, or
// a client that trickles a byte at a time would keep its worker thread for as long as it pleased, and one
// that streams without end would be read for as long as it sent. Each connection's reads pass through a
// filter of ours that reads no further than the limits allow.
class Connections {
public:
    explicit Connections(RequestLimits limits);
    ~Connections();

    void follow(SSL_CTX* context);
    // The connection's request has come whole, and is answered for as long as that takes. False when its
    // reads were cut off, or ended by the client, before, or the server stops: then it is not carried out.
    [[nodiscard]] bool answering(const SSL* connection);
    // The rest of the request is left unread, so the connection ends once its reply has gone.
    void refusing(const SSL* connection);
    // Begins the connection's reply with `begin`, which is told whether the connection stays open after it:
    // not when `keepOpen` is false, the connection refused, or the server stops. Under the lock that the stop
    // takes, so that a reply begun once the stop has begun always says that it is the last, however late its
    // worker comes to it. `begin` must not wait. Returns what it was told.
    template <class Begin>
    bool replying(const SSL* connection, bool keepOpen, Begin begin) {
        const std::scoped_lock lock(mutex_);
        const auto followed = allowances_.find(connection);
        const bool kept =
            keepOpen && !closing_ && followed != allowances_.end() && !followed->second.lastRequest;
        if (!kept && followed != allowances_.end()) followed->second.lastRequest = true;
        begin(kept);
        return kept;
    }
    // The connection's reply has gone; its next request may begin, unless that reply was its last. Nothing
    // more is read of a connection after its last reply but by the end that its worker makes.
    void answered(const SSL* connection);
    // The server stops: hangs up on every connection, now and from now on, but for those that are being
    // answered, which keep their connection until their reply has gone.
    void close();
    bool closing() const;

    // A read of the connection begins: how many bytes it may take. A read that finds the request's time or
    // bytes spent ends the connection's reads for good, and is let take none.
    std::size_t beginRead(const SSL* connection);
    // What a read took.
    void spend(const SSL* connection, std::size_t bytes);
    // The client's stream has ended or failed: nothing more is read from it.
    void ended(const SSL* connection);
    // Whether the connection's request may read nothing more: its time or bytes are spent, or its reads have
    // ended. Changes nothing.
    bool spent(const SSL* connection) const;
    // Writes with `write`, unless the connection's socket has been shut down: then -1. Under the lock that
    // shutting it takes, so that nothing is ever written into a shut socket. `write` must not wait.
    template <class Write>
    int unlessShut(const SSL* connection, Write write) {
        const std::scoped_lock lock(mutex_);
        const auto followed = allowances_.find(connection);
        return followed != allowances_.end() && followed->second.shut ? -1 : write();
    }

private:
    using Moment = std::chrono::steady_clock::time_point;
    struct Allowance {
        Moment deadline;
        std::size_t bytes;
        bool lastRequest = false;
        bool hungUp = false;     // for good: no reply that follows makes up for it
        bool answering = false;  // from answering() to answered()
        bool shut = false;       // its socket, by hangUpOn
    };

    static int slot();
    static void noteOpened(const SSL* connection, int event, int);
    static void noteClosed(void* connection, void* follower, CRYPTO_EX_DATA*, int, long, void*);
    static void hangUpOn(std::pair<const SSL* const, Allowance>& followed);
    bool spent(const Allowance& allowance) const;
    Allowance fresh() const;
    void watch();

    const RequestLimits limits_;
    // Recursive: a reply begun under it writes through the filter, which takes it for each write.
    mutable std::recursive_mutex mutex_;
    std::condition_variable_any stop_;
    std::map<const SSL*, Allowance> allowances_;
    bool closing_ = false;
    std::thread watcher_;
};

}  // namespace sixfold::server
