#pragma once

#include <functional>
#include <vector>

#include "core/form.h"
#include "engine/http/http_client.h"

namespace sixfold {

/// A scene's request service. It sends a request, waits across frames and hands the result to that
/// request's handler. It retries nothing, and what is still out when the scene ends is dropped with it.
class WWWHelper {
public:
    using HttpRequestDelegate = std::function<void(const HttpResult&)>;

    explicit WWWHelper(HttpClient& http) : http_(http) {}

    /// Both log the address and return at once; the handler runs in a later update().
    void post(const std::string& url, const Form& form, HttpRequestDelegate onHttpRequest);
    void get(const std::string& url, HttpRequestDelegate onHttpRequest);

    /// Once a frame. Runs at most one handler, as its last step, so a handler may do anything.
    void update();
    /// Aborts what is out: its handlers never run.
    void abandon() { requests_.clear(); }
    bool busy() const { return !requests_.empty(); }

private:
    struct Request {
        std::unique_ptr<HttpExchange> exchange;
        HttpRequestDelegate OnHttpRequest;
    };

    HttpClient& http_;
    std::vector<Request> requests_;
};

}  // namespace sixfold
