#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "engine/http/http_client.h"

namespace sixfold::drive {

/// Stands between the game and its HTTP client. It lets the driver wait for a reply, and lets a test see
/// the requests and meddle with the replies.
class Wiretap : public HttpClient {
public:
    struct Request {
        std::string endpoint;  ///< the file name, such as "0400_main.php"
        std::string form;      ///< as it went over the wire
    };

    explicit Wiretap(HttpClient& client) : client_(client) {}

    std::unique_ptr<HttpExchange> post(const std::string& url, const std::string& form) override;
    std::unique_ptr<HttpExchange> get(const std::string& url) override { return client_.get(url); }

    /// Returns when no reply is awaited any more, or after `limit`.
    void awaitReplies(std::chrono::microseconds limit);

    /// The latest requests, oldest first.
    std::deque<Request> sent;
    /// May answer in the server's place, which then never sees the request.
    std::function<std::optional<HttpResult>(const Request&)> intercept;
    /// May change what the server answered.
    std::function<void(const Request&, HttpResult&)> alter;
    /// While set, replies are kept from the game.
    bool holding = false;

private:
    class Exchange;

    HttpClient& client_;
    std::vector<Exchange*> live_;
};

}  // namespace sixfold::drive
