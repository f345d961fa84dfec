#pragma once

#include <openssl/ssl.h>

namespace sixfold::server {

class Connections;

// Puts a filter between the connection and its socket that reads only as many bytes as `follower` allows the
// connection, and reports the end of the stream past that. Only the reads are filtered: replies go straight
// to the socket. Meant for the start of the connection's handshake, before it has read anything.
void limitReads(SSL* connection, Connections& follower);

}  // namespace sixfold::server
