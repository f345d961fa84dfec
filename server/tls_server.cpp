#include "server/tls_server.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "server/connections.h"
#include "server/request_body.h"
#include "server/request_head.h"

namespace sixfold::server {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How long, and how far, a connection that the server ends is read on after its last reply. A client that
// sends a head far past its bounds, a field of 100 KB say, is still sending when it is refused; this lets it
// send the rest, and so get to the reply. One that floods without end is let go soon.
constexpr milliseconds kLingerTime{1000};
constexpr std::size_t kLingerBytes = 1 << 20;

milliseconds timeOf(time_t seconds, time_t microseconds) {
    return std::chrono::seconds(seconds) +
           std::chrono::duration_cast<milliseconds>(std::chrono::microseconds(microseconds));
}

// Reads the connection's next head and checks it, taking no byte past its end: those are its body's, or the
// next request's. What it peeks at is decrypted already, so taking it waits for nothing. False when the
// stream ended, failed or stopped before the head had ended or been refused.
bool readHead(TlsStream& stream, RequestHead& head) {
    std::array<char, 4096> piece{};
    while (!head.passed() && head.refusal() == 0) {
        const ssize_t seen = stream.peek(piece.data(), piece.size());
        if (seen <= 0) return false;
        for (std::size_t left = head.take({piece.data(), static_cast<std::size_t>(seen)}); left > 0;) {
            const ssize_t read = stream.read(piece.data(), left);
            if (read <= 0) return false;
            left -= static_cast<std::size_t>(read);
        }
    }
    return true;
}

}  // namespace

TlsServer::TlsServer(const char* certificate, const char* key, Connections& connections, Router router)
    : httplib::SSLServer(certificate, key), connections_(connections), router_(std::move(router)) {}

bool TlsServer::process_and_close_socket(socket_t socket) {
    Turn last = Turn::kCut;
    // A connection still queued when the server stops is closed unheard.
    if (SSL* connection = stopped() ? nullptr : accepted(socket)) {
        last = serve(connection);
        // A connection left idle is told that nothing was cut off; OpenSSL sends it without waiting for an
        // answer. Into a socket that Connections has shut down, nothing is written (limitReads).
        if (last == Turn::kNext) SSL_shutdown(connection);
        if (last == Turn::kLast) endAfterReply(connection);
        // OpenSSL lets go of the connection before its socket is closed: see Connections.
        SSL_free(connection);
    }
    shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return last != Turn::kCut;
}

SSL* TlsServer::accepted(socket_t socket) const {
    SSL* connection = SSL_new(ssl_context());
    if (!connection) return nullptr;
    // Every wait is a poll with its own time, so that none is left to the socket.
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    if (SSL_set_fd(connection, socket) == 1) {
        for (;;) {
            ERR_clear_error();
            const int result = SSL_accept(connection);
            if (result == 1) return connection;
            if (!awaitTls(connection, result, readTime())) break;
        }
    }
    SSL_free(connection);
    return nullptr;
}

bool TlsServer::nextRequestComes(SSL* connection) const {
    // Bytes that came in the same record as the last request are OpenSSL's already: the socket has no more.
    return SSL_has_pending(connection) == 1 ||
           ready(SSL_get_fd(connection), POLLIN, std::chrono::seconds(keep_alive_timeout_sec_));
}

TlsServer::Turn TlsServer::serve(SSL* connection) {
    TlsStream stream(connection, readTime(), writeTime());
    Turn turn = Turn::kCut;
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        // Checked again after the wait: the stop may have come during it, and ended it.
        if (stopped() || !nextRequestComes(connection) || stopped()) break;
        turn = answer(stream, left == 1);
        if (turn != Turn::kNext) break;
    }
    return turn;
}

TlsServer::Turn TlsServer::answer(TlsStream& stream, bool lastAllowed) {
    RequestHead head;
    if (!readHead(stream, head)) return Turn::kCut;
    if (head.refusal() != 0) return refuse(stream, head.refusal());
    if (head.expectsContinue() && wantsBody(head, kLongestBody) &&
        !stream.writeAll(kContinue.data(), kContinue.size()))
        return Turn::kCut;
    std::string body;
    const BodyRead read = readBody(stream, head, kLongestBody, body);
    if (read != BodyRead::kWhole) return refuse(stream, read == BodyRead::kTooLong ? kTooLarge : kMalformed);
    const HttpReply reply = route(head, std::move(body), stream.connection());
    bool wrote = false;
    const bool kept = send(stream, reply, head.keepsOpen() && !reply.last && !lastAllowed, wrote);
    // Each reply starts the time for the connection's next request.
    connections_.answered(stream.connection());
    if (!wrote) return Turn::kCut;
    return kept ? Turn::kNext : Turn::kLast;
}

HttpReply TlsServer::route(const RequestHead& head, std::string body, SSL* connection) {
    // While the server stops, a request is turned away as one not begun, not as a malformed one.
    if (!connections_.answering(connection))
        return {.status = connections_.closing() ? kUnavailable : kMalformed, .last = true};
    return router_({.method = head.method(),
                    .path = head.path(),
                    .contentType = head.contentType(),
                    .framing = head.framing(),
                    .body = std::move(body)});
}

// The rest of the request is left unread, so the connection ends with the refusal.
TlsServer::Turn TlsServer::refuse(TlsStream& stream, int status) {
    connections_.refusing(stream.connection());
    bool wrote = false;
    send(stream, {.status = status, .last = true}, false, wrote);
    return wrote ? Turn::kLast : Turn::kCut;
}

bool TlsServer::send(TlsStream& stream, const HttpReply& reply, bool keepOpen, bool& wrote) {
    std::string bytes = written(reply, keepOpen);
    ssize_t begun = -1;
    const bool kept = connections_.replying(stream.connection(), keepOpen, [&](bool staysOpen) {
        if (staysOpen != keepOpen) bytes = written(reply, staysOpen);
        begun = stream.writeSome(bytes.data(), bytes.size());
    });
    wrote =
        begun >= 0 && stream.writeAll(bytes.data() + begun, bytes.size() - static_cast<std::size_t>(begun));
    return kept;
}

// The close of RFC 9112 §9.6: a close_notify, the write side shut, and what the client still sends read and
// dropped until it closes too, or for a bounded time and amount. That is read from the socket itself, under
// the filter: TLS has ended, and the request's allowance may be spent. A stop cuts it short.
void TlsServer::endAfterReply(SSL* connection) const {
    SSL_shutdown(connection);
    const int socket = SSL_get_fd(connection);
    shutdown(socket, SHUT_WR);
    std::array<char, 16384> dropped{};
    std::size_t read = 0;
    for (const auto end = steady_clock::now() + kLingerTime;
         read < kLingerBytes && !connections_.closing();) {
        const auto left = std::chrono::duration_cast<milliseconds>(end - steady_clock::now());
        if (left <= milliseconds::zero() || !ready(socket, POLLIN, left)) break;
        const ssize_t got = recv(socket, dropped.data(), dropped.size(), 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) break;
        if (got > 0) read += static_cast<std::size_t>(got);
    }
}

milliseconds TlsServer::readTime() const {
    return timeOf(read_timeout_sec_, read_timeout_usec_);
}

milliseconds TlsServer::writeTime() const {
    return timeOf(write_timeout_sec_, write_timeout_usec_);
}

bool TlsServer::stopped() const {
    return svr_sock_ == INVALID_SOCKET;
}

}  // namespace sixfold::server
