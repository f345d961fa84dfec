#pragma once

#include <httplib.h>

#include <chrono>

#include "server/http_message.h"
#include "server/tls_stream.h"

namespace sixfold::server {

class Connections;
class RequestHead;

// The HTTPS server. httplib binds, listens, accepts and hands each connection to a worker; all that is read
// and written on a connection is this class's. For every request, whatever its method and target, it reads
// the head (RequestHead) and then the whole body as the head frames it, and hands the request to the router
// only once it has come whole; a request that cannot be read so gets one refusal, and its connection ends.
// Whether a connection stays open is decided here, from the request's version and options, the router's
// reply and the stop. Once stop() has been called, no connection begins another request: each ends when the
// one it is answering has gone.
//
// A connection that the server ends after a reply ends as RFC 9112 §9.6 asks: a close_notify, then nothing
// more written, and what the client still sends read and dropped for a while, so that a client still sending
// reads the reply rather than a reset.
class TlsServer : public httplib::SSLServer {
public:
    TlsServer(const char* certificate, const char* key, Connections& connections, Router router);

private:
    enum class Turn { kNext, kLast, kCut };

    bool process_and_close_socket(socket_t socket) override;
    SSL* accepted(socket_t socket) const;
    // Whether the connection's next request has begun to come within the keep-alive time.
    bool nextRequestComes(SSL* connection) const;
    // Answers the connection's requests in turn: how the last of them ended.
    Turn serve(SSL* connection);
    Turn answer(TlsStream& stream, bool lastAllowed);
    HttpReply route(const RequestHead& head, std::string body, SSL* connection);
    Turn refuse(TlsStream& stream, int status);
    // Writes the reply, and tells the client whether the connection stays open after it: whether it does.
    bool send(TlsStream& stream, const HttpReply& reply, bool keepOpen, bool& wrote);
    void endAfterReply(SSL* connection) const;
    std::chrono::milliseconds readTime() const;
    std::chrono::milliseconds writeTime() const;
    bool stopped() const;

    Connections& connections_;
    Router router_;
};

}  // namespace sixfold::server
