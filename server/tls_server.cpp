#include "server/tls_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>

#include "server/request_head.h"

namespace sixfold::server {
namespace {

using std::chrono::milliseconds;

// Whether the socket became ready for `events` within `time`. A socket that has been shut down, or has
// failed, is ready too: the read or write that follows finds out.
bool ready(socket_t socket, short events, milliseconds time) {
    pollfd watched{.fd = socket, .events = events, .revents = 0};
    int result = 0;
    do {
        result = poll(&watched, 1, static_cast<int>(time.count()));
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

// Waits for what OpenSSL needs to go on after an operation that gave `result`. False when it cannot go on:
// the stream has ended or failed, or nothing came within `time`.
bool awaitTls(SSL* connection, int result, milliseconds time) {
    switch (SSL_get_error(connection, result)) {
        case SSL_ERROR_WANT_READ: return ready(SSL_get_fd(connection), POLLIN, time);
        case SSL_ERROR_WANT_WRITE: return ready(SSL_get_fd(connection), POLLOUT, time);
        default: return false;
    }
}

int clipped(size_t size) {
    return static_cast<int>(std::min<size_t>(size, INT_MAX));
}

// The address of one end of `socket`, as getpeername or getsockname gives it.
void describe(socket_t socket, int (*end)(int, sockaddr*, socklen_t*), std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (end(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) address.ss_family = AF_UNSPEC;
    char text[INET6_ADDRSTRLEN] = "";
    port = 0;
    if (address.ss_family == AF_INET) {
        const auto& inet = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &inet.sin_addr, text, sizeof text);
        port = ntohs(inet.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &inet6.sin6_addr, text, sizeof text);
        port = ntohs(inet6.sin6_port);
    }
    ip = text;
}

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

// A head's refusal: its only reply, after which the connection ends. False when it could not be written.
bool refuse(TlsStream& stream, int status) {
    const std::string reply = fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n",
                                          status, reasonOf(status));
    for (std::string_view left = reply; !left.empty();) {
        const ssize_t wrote = stream.write(left.data(), left.size());
        if (wrote <= 0) return false;
        left.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// A head that passed, read again by httplib before the rest of its request, which comes from the connection.
class HeadFirst : public httplib::Stream {
public:
    HeadFirst(std::string_view head, TlsStream& connection) : head_(head), connection_(connection) {}

    bool is_readable() const override { return !head_.empty() || connection_.is_readable(); }
    bool is_writable() const override { return connection_.is_writable(); }
    ssize_t read(char* data, size_t size) override {
        if (head_.empty()) return connection_.read(data, size);
        const std::size_t given = std::min(size, head_.size());
        std::copy_n(head_.data(), given, data);
        head_.remove_prefix(given);
        return static_cast<ssize_t>(given);
    }
    ssize_t write(const char* data, size_t size) override { return connection_.write(data, size); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        connection_.get_remote_ip_and_port(ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        connection_.get_local_ip_and_port(ip, port);
    }
    socket_t socket() const override { return connection_.socket(); }

private:
    std::string_view head_;
    TlsStream& connection_;
};

}  // namespace

TlsStream::TlsStream(SSL* connection, milliseconds readTime, milliseconds writeTime)
    : connection_(connection), socket_(SSL_get_fd(connection)), readTime_(readTime), writeTime_(writeTime) {}

bool TlsStream::is_readable() const {
    return SSL_has_pending(connection_) == 1 || ready(socket_, POLLIN, readTime_);
}

bool TlsStream::is_writable() const {
    return ready(socket_, POLLOUT, writeTime_);
}

ssize_t TlsStream::read(char* data, size_t size) {
    return receive(SSL_read, data, size);
}

ssize_t TlsStream::peek(char* data, size_t size) {
    return receive(SSL_peek, data, size);
}

// An end of the stream is told as a failure, like a cut: httplib would take it for the end of a line.
ssize_t TlsStream::receive(int (*take)(SSL*, void*, int), char* data, size_t size) {
    for (;;) {
        ERR_clear_error();
        const int result = take(connection_, data, clipped(size));
        if (result > 0) return result;
        if (!awaitTls(connection_, result, readTime_)) return -1;
    }
}

ssize_t TlsStream::write(const char* data, size_t size) {
    for (;;) {
        ERR_clear_error();
        const int result = SSL_write(connection_, data, clipped(size));
        if (result > 0) return result;
        if (!awaitTls(connection_, result, writeTime_)) return -1;
    }
}

void TlsStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    describe(socket_, getpeername, ip, port);
}

void TlsStream::get_local_ip_and_port(std::string& ip, int& port) const {
    describe(socket_, getsockname, ip, port);
}

socket_t TlsStream::socket() const {
    return socket_;
}

bool TlsServer::process_and_close_socket(socket_t socket) {
    bool served = false;
    // A connection still queued when the server stops is closed unheard.
    if (SSL* connection = stopped() ? nullptr : accepted(socket)) {
        served = serve(connection);
        // Tells the client that nothing was cut off; OpenSSL sends it without waiting for an answer. Into a
        // socket that Connections has shut down, nothing is written (limitReads).
        if (served) SSL_shutdown(connection);
        // OpenSSL lets go of the connection before its socket is closed: see Connections.
        SSL_free(connection);
    }
    shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return served;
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
            if (!awaitTls(connection, result, timeOf(read_timeout_sec_, read_timeout_usec_))) break;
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

bool TlsServer::serve(SSL* connection) {
    TlsStream stream(connection, timeOf(read_timeout_sec_, read_timeout_usec_),
                     timeOf(write_timeout_sec_, write_timeout_usec_));
    const auto setUp = [connection](httplib::Request& request) { request.ssl = connection; };
    bool served = false;
    // Checked again after the wait: the stop may have come during it, and ended it.
    for (size_t left = keep_alive_max_count_;
         left > 0 && !stopped() && nextRequestComes(connection) && !stopped(); --left) {
        RequestHead head;
        if (!readHead(stream, head)) return false;
        if (head.refusal() != 0) return refuse(stream, head.refusal());
        HeadFirst request(head.text(), stream);
        bool closing = false;
        served = process_request(request, left == 1, closing, setUp);
        if (!served || closing) break;
    }
    return served;
}

bool TlsServer::stopped() const {
    return svr_sock_ == INVALID_SOCKET;
}

}  // namespace sixfold::server
