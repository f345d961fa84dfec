/*
 * Wraps each posted request in an Exchange that fetches the reply and keeps it until the game
 * polls for it. Exchanges enter themselves in live_, where awaitReplies() finds them, so they must
 * not outlive the tap. Requests made with get() bypass all this.
 */
#include "tools/drive/wiretap.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace sixfold::drive {

class Wiretap::Exchange : public HttpExchange {
public:
    Exchange(Wiretap& tap, const std::string& url, Request request)
        : tap_(tap), request_(std::move(request)) {
        if (tap.intercept) result_ = tap.intercept(request_);
        if (!result_) real_ = tap.client_.post(url, request_.form);
        tap.live_.push_back(this);
    }
    ~Exchange() override { std::erase(tap_.live_, this); }

    /// True once the server has answered.
    bool advance() {
        // Without a real exchange the reply was intercepted or has already been fetched.
        if (!real_) return true;
        result_ = real_->poll();
        if (!result_) return false;
        // Dropping the real exchange first makes sure that alter sees each reply once.
        real_.reset();
        if (tap_.alter) tap_.alter(request_, *result_);
        return true;
    }

    std::optional<HttpResult> poll() override {
        // advance() runs even while holding, so the reply is kept for a later poll.
        return advance() && !tap_.holding ? std::exchange(result_, std::nullopt) : std::nullopt;
    }

private:
    Wiretap& tap_;
    Request request_;
    std::unique_ptr<HttpExchange> real_;
    std::optional<HttpResult> result_;
};

std::unique_ptr<HttpExchange> Wiretap::post(const std::string& url, const std::string& form) {
    constexpr std::size_t kRemembered = 256;
    if (sent.size() == kRemembered) sent.pop_front();
    // Without a slash, rfind() + 1 wraps round to 0 and the whole address is kept.
    sent.push_back({url.substr(url.rfind('/') + 1), form});
    return std::make_unique<Exchange>(*this, url, sent.back());
}

void Wiretap::awaitReplies(std::chrono::microseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::ranges::all_of(live_, &Exchange::advance) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace sixfold::drive
