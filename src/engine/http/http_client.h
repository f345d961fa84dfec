#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace sixfold {

/// How an exchange ended: with the reply's body, or with the reason why there is none.
struct HttpResult {
    std::string body;
    std::string error;

    bool failed() const { return !error.empty(); }
};

/// One request on its way. Destroying it aborts the exchange.
class HttpExchange {
public:
    virtual ~HttpExchange() = default;

    /// Moves the exchange on without blocking. Gives the result once, when it has ended.
    virtual std::optional<HttpResult> poll() = 0;
};

/// Starts HTTP exchanges. It sets no time limit: the caller drops an exchange that it is tired of.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// `form` is already encoded as application/x-www-form-urlencoded.
    virtual std::unique_ptr<HttpExchange> post(const std::string& url, const std::string& form) = 0;
    virtual std::unique_ptr<HttpExchange> get(const std::string& url) = 0;
};

constexpr std::size_t kMaxReplyBytes = std::size_t{8} << 20;

/// The libcurl client. It speaks HTTPS only and always checks the certificate: against `caFile`, or the
/// system's authorities when that is empty. A status of 400 or more and an oversized reply are errors.
std::unique_ptr<HttpClient> makeCurlClient(std::string caFile = {});

}  // namespace sixfold
