/*
 * Drives a TLS client by hand over a loopback socket. The handshake runs on a blocking socket,
 * which then turns non-blocking so that reads and writes can poll against a deadline. Sending and
 * reading clear `open` on any result that is not a wait, and their loops run only while it is set,
 * so after a hang-up they return at once.
 */
#include "tests/server/tls_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace sixfold::server {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

// The caller owns the socket and must close it. A failed connect fails the test but still returns
// the socket.
int connectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return socket;
}

TlsSession::TlsSession(SSL_CTX* context, int port) : socket_(connectTo(port)), tls_(SSL_new(context)) {
    SSL_set_fd(tls_, socket_);
    EXPECT_EQ(SSL_connect(tls_), 1);
    // Comes after the handshake, since SSL_connect on a non-blocking socket may return before it
    // is done.
    fcntl(socket_, F_SETFL, O_NONBLOCK);
}

TlsSession::~TlsSession() {
    SSL_free(tls_);
    // SSL_set_fd leaves the socket to its owner, so SSL_free does not close it.
    close(socket_);
}

void TlsSession::send(std::string_view bytes) {
    for (const auto end = steady_clock::now() + 2s; open && !bytes.empty() && steady_clock::now() < end;) {
        const int wrote = SSL_write(tls_, bytes.data(), static_cast<int>(bytes.size()));
        if (wrote > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(wrote));
        } else if (const int error = SSL_get_error(tls_, wrote);
                   error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ) {
            // `bytes` stays as it is across a wait, because OpenSSL wants an unfinished write
            // repeated with the same data.
            std::this_thread::sleep_for(1ms);
        } else {
            open = false;
        }
    }
}

void TlsSession::closeTls() {
    // A single call sends close_notify without waiting for the server's own.
    SSL_shutdown(tls_);
}

void TlsSession::closeSocket() {
    // Closes only the sending half, so the server sees the end of the stream while its replies can
    // still be read.
    shutdown(socket_, SHUT_WR);
}

std::size_t TlsSession::flood(std::string_view bytes, std::size_t most) {
    std::size_t sent = 0;
    // The limit is tested before each write, so the count may pass `most`: 40 bytes at a time with
    // a limit of 100 ends at 120.
    for (const auto end = steady_clock::now() + 1s; open && sent < most && steady_clock::now() < end;) {
        const int wrote = SSL_write(tls_, bytes.data(), static_cast<int>(bytes.size()));
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
        } else if (const int error = SSL_get_error(tls_, wrote);
                   error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ) {
            std::this_thread::sleep_for(1ms);
        } else {
            open = false;
        }
    }
    return sent;
}

std::string TlsSession::receive(std::chrono::milliseconds time) {
    std::string received;
    char buffer[4096];
    // Runs for the whole time even after a reply has come, since nothing here tells where a reply
    // ends. Only a hang-up or an error cuts it short.
    for (const auto end = steady_clock::now() + time; open && steady_clock::now() < end;) {
        const int read = SSL_read(tls_, buffer, sizeof buffer);
        if (read > 0) {
            received.append(buffer, static_cast<std::size_t>(read));
        } else if (SSL_get_error(tls_, read) == SSL_ERROR_WANT_READ) {
            std::this_thread::sleep_for(10ms);
        } else {
            open = false;
        }
    }
    return received;
}

std::string TlsSession::receiveNow() {
    std::string received;
    char buffer[4096];
    while (open) {
        const int read = SSL_read(tls_, buffer, sizeof buffer);
        if (read > 0) {
            received.append(buffer, static_cast<std::size_t>(read));
        } else {
            // Having nothing to read yet leaves the session open; any other result, a close_notify
            // included, ends it.
            open = SSL_get_error(tls_, read) == SSL_ERROR_WANT_READ;
            break;
        }
    }
    return received;
}

}  // namespace sixfold::server
