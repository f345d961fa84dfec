#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <string>
#include <string_view>

namespace sixfold::server {

// A plain socket connected to the server on loopback.
int connectTo(int port);

// A client of the server's TLS that sends only what it is told to, and as it is told: a request may be cut
// anywhere, or several sent in one record.
class TlsSession {
public:
    TlsSession(SSL_CTX* context, int port);
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;
    ~TlsSession();

    // In one TLS record when it fits in one; all of it, unless the server hangs up first or takes none of
    // it for two seconds.
    void send(std::string_view bytes);
    // Ends what the client sends, in TLS or only on the socket.
    void closeTls();
    void closeSocket();
    // Sends `bytes` over and over, for up to a second or `most` bytes, until the server hangs up. Returns how
    // many the server let through; a server that stops reading and stays on runs the time out.
    std::size_t flood(std::string_view bytes, std::size_t most);
    // What the server sends within that time. `open` turns false once it hangs up.
    std::string receive(std::chrono::milliseconds time);
    // What has come already, without waiting for more.
    std::string receiveNow();
    // Whether the server ended its side of TLS with a close_notify.
    bool notified() const { return (SSL_get_shutdown(tls_) & SSL_RECEIVED_SHUTDOWN) != 0; }

    bool open = true;

private:
    int socket_;
    SSL* tls_;
};

}  // namespace sixfold::server
