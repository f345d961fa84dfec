#pragma once

#include <httplib.h>

#include <chrono>

namespace sixfold::server {

// One side of a TLS connection as httplib reads and writes it, with every wait bounded. It holds nothing of
// its own, so any number of them may be made over the same connection, one after the other.
class TlsStream : public httplib::Stream {
public:
    TlsStream(SSL* connection, std::chrono::milliseconds readTime, std::chrono::milliseconds writeTime);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* data, size_t size) override;
    // As read, but what it gives is left to be read.
    ssize_t peek(char* data, size_t size);
    ssize_t write(const char* data, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

private:
    ssize_t receive(int (*take)(SSL*, void*, int), char* data, size_t size);

    SSL* connection_;
    socket_t socket_;
    std::chrono::milliseconds readTime_;
    std::chrono::milliseconds writeTime_;
};

// httplib's HTTPS server with a connection loop of our own. httplib waits for a connection's next request on
// its socket alone, so one that came in the same TLS record as the last, and already sits decrypted in
// OpenSSL, would never be read. This loop looks at OpenSSL's buffer first. Once stop() has been called, no
// connection begins another request: each ends when the one it is answering has gone.
//
// httplib reads a head leniently, so each is read here first, no further than its end, and checked whole
// (RequestHead). One that breaks a rule gets one reply with `Connection: close` from here, and its
// connection ends with nothing more read; httplib reads one that passes from a copy, and the rest of the
// request from the connection.
class TlsServer : public httplib::SSLServer {
public:
    using httplib::SSLServer::SSLServer;

private:
    bool process_and_close_socket(socket_t socket) override;
    SSL* accepted(socket_t socket) const;
    // Whether the connection's next request has begun to come within the keep-alive time.
    bool nextRequestComes(SSL* connection) const;
    // Answers the connection's requests in turn; false when the last of them could not be read or answered.
    bool serve(SSL* connection);
    bool stopped() const;
};

}  // namespace sixfold::server
