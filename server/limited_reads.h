#pragma once

#include <openssl/ssl.h>

namespace sixfold::server {

class Connections;

// Puts a filter between the connection and its socket that reads only as many bytes as `follower` allows the
// connection, and reports the end of the stream past that; and that writes nothing once `follower` has shut
// the socket down, where a reply, an alert or a close_notify could only fail. Meant for the start of the
// connection's handshake, before it has read or written anything.
void limitReads(SSL* connection, Connections& follower);

}  // namespace sixfold::server
