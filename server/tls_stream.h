#pragma once

#include <openssl/ssl.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>

namespace sixfold::server {

// Where a reader of a message's parts takes its bytes from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes, waiting for at least one: how many, or -1 when the stream has ended or failed.
    virtual ssize_t read(char* data, std::size_t size) = 0;
};

// Whether `socket` became ready for `events` within `time`. A socket that has been shut down, or has failed,
// is ready too: the read or write that follows finds out.
bool ready(int socket, short events, std::chrono::milliseconds time);

// One side of a TLS connection, with every wait bounded. It holds nothing of its own, so any number of them
// may be made over the same connection, one after the other.
class TlsStream : public ByteSource {
public:
    TlsStream(SSL* connection, std::chrono::milliseconds readTime, std::chrono::milliseconds writeTime);

    // An end of the stream is told as a failure, like a cut: no part of a message ends with its stream.
    ssize_t read(char* data, std::size_t size) override;
    // As read, but what it gives is left to be read.
    ssize_t peek(char* data, std::size_t size);
    // Writes all of `size` bytes: false when the stream failed or stayed full for the write's time.
    bool writeAll(const char* data, std::size_t size);
    // Begins a write without waiting for room: how many bytes went, 0 for none yet, or -1 when the stream
    // failed. Bytes that did not go must be written next, from the same place.
    ssize_t writeSome(const char* data, std::size_t size);
    SSL* connection() const { return connection_; }

private:
    ssize_t receive(int (*take)(SSL*, void*, int), char* data, std::size_t size);

    SSL* connection_;
    std::chrono::milliseconds readTime_;
    std::chrono::milliseconds writeTime_;
};

// Waits for what OpenSSL needs to go on after an operation that gave `result`. False when it cannot go on:
// the stream has ended or failed, or nothing came within `time`.
bool awaitTls(SSL* connection, int result, std::chrono::milliseconds time);

}  // namespace sixfold::server
