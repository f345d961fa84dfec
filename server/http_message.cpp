/*
 * Turns a reply into the bytes of an HTTP/1.1 message, leaving out an empty Content-Type or Allow.
 */
#include "server/http_message.h"

#include <fmt/format.h>

namespace sixfold::server {

std::string written(const HttpReply& reply, bool keepOpen) {
    std::string bytes = fmt::format("HTTP/1.1 {} {}\r\n", reply.status, reasonOf(reply.status));
    if (!reply.contentType.empty()) bytes += fmt::format("Content-Type: {}\r\n", reply.contentType);
    if (!reply.allow.empty()) bytes += fmt::format("Allow: {}\r\n", reply.allow);
    // An empty body still states a length of 0, so that a client on a kept connection knows where
    // the reply ends.
    bytes += fmt::format("Content-Length: {}\r\nConnection: {}\r\n\r\n", reply.body.size(),
                         keepOpen ? "keep-alive" : "close");
    bytes += reply.body;
    return bytes;
}

}  // namespace sixfold::server
