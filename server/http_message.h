#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "server/request_head.h"

namespace sixfold::server {

// The most of a body that is read; one stated longer is refused before any of it is read. The game's
// largest form is far smaller.
inline constexpr std::size_t kLongestBody = 8192;

// A request read whole as its head frames it: only such a request reaches the router.
struct HttpRequest {
    std::string_view method;
    std::string_view path;  // without its query
    std::string_view contentType;
    Framing framing = Framing::kNone;
    std::string body;
};

// A reply as the router makes it, written as it is: no field of the request changes it.
struct HttpReply {
    int status = 0;
    std::string body;
    std::string_view contentType;  // of the body, when there is one
    std::string_view allow;        // the methods that a 405 names
    bool last = false;             // the connection ends with it
};

using Router = std::function<HttpReply(const HttpRequest&)>;

// The reply's bytes: its status line, its fields, whether the connection stays open after it, and its body.
std::string written(const HttpReply& reply, bool keepOpen);

// What tells a client that waits with its body to send it (RFC 9110 §10.1.1).
inline constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace sixfold::server
