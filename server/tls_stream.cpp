/*
 * Runs TLS reads and writes on OpenSSL, with poll doing the waiting. Each loop tries the operation
 * first, sleeps only when SSL_get_error asks for the socket to become readable or writable, and
 * then repeats the same operation. The time limit covers one such wait, not a whole call, so a
 * peer that keeps making progress can hold a call for longer.
 */
#include "server/tls_stream.h"

#include <openssl/err.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace sixfold::server {
namespace {

using std::chrono::milliseconds;

// OpenSSL takes lengths as int, so a larger size is cut to INT_MAX. Callers then see a short
// count, and writeAll goes round again.
int clipped(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

}  // namespace

bool ready(int socket, short events, milliseconds time) {
    pollfd watched{.fd = socket, .events = events, .revents = 0};
    int result = 0;
    do {
        result = poll(&watched, 1, static_cast<int>(time.count()));
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

bool awaitTls(SSL* connection, int result, milliseconds time) {
    switch (SSL_get_error(connection, result)) {
        case SSL_ERROR_WANT_READ: return ready(SSL_get_fd(connection), POLLIN, time);
        // A read may need to write and a write may need to read, because TLS sends records of its
        // own, so both directions are handled for every operation.
        case SSL_ERROR_WANT_WRITE: return ready(SSL_get_fd(connection), POLLOUT, time);
        default: return false;
    }
}

TlsStream::TlsStream(SSL* connection, milliseconds readTime, milliseconds writeTime)
    : connection_(connection), readTime_(readTime), writeTime_(writeTime) {}

ssize_t TlsStream::read(char* data, std::size_t size) {
    return receive(SSL_read, data, size);
}

ssize_t TlsStream::peek(char* data, std::size_t size) {
    return receive(SSL_peek, data, size);
}

ssize_t TlsStream::receive(int (*take)(SSL*, void*, int), char* data, std::size_t size) {
    for (;;) {
        // SSL_get_error also looks at the thread's error queue, and an entry left by an earlier
        // call would make this one look failed.
        ERR_clear_error();
        const int result = take(connection_, data, clipped(size));
        if (result > 0) return result;
        if (!awaitTls(connection_, result, readTime_)) return -1;
    }
}

ssize_t TlsStream::writeSome(const char* data, std::size_t size) {
    ERR_clear_error();
    const int result = SSL_write(connection_, data, clipped(size));
    if (result > 0) return result;
    const int error = SSL_get_error(connection_, result);
    return error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ ? 0 : -1;
}

bool TlsStream::writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        ERR_clear_error();
        const int result = SSL_write(connection_, data, clipped(size));
        if (result > 0) {
            // Only a write that went moves the position. After a wait the same pointer and size
            // are passed again, as OpenSSL requires of a repeated SSL_write.
            data += result;
            size -= static_cast<std::size_t>(result);
        } else if (!awaitTls(connection_, result, writeTime_)) {
            return false;
        }
    }
    return true;
}

}  // namespace sixfold::server
