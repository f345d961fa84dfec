/*
 * Keeps the running exchanges in a list in the order they were sent, and polls them from update()
 * until one has ended.
 */
#include "core/www_helper.h"

#include "core/log.h"

namespace sixfold {

void WWWHelper::post(const std::string& url, const Form& form, HttpRequestDelegate onHttpRequest) {
    logDebug(url);
    requests_.push_back({http_.post(url, form.encoded()), std::move(onHttpRequest)});
}

void WWWHelper::get(const std::string& url, HttpRequestDelegate onHttpRequest) {
    logDebug(url);
    requests_.push_back({http_.get(url), std::move(onHttpRequest)});
}

void WWWHelper::update() {
    for (auto request = requests_.begin(); request != requests_.end(); ++request) {
        const std::optional<HttpResult> result = request->exchange->poll();
        if (!result) continue;
        // The handler is moved out and the request erased before the call, since a handler that
        // sends or abandons requests changes the vector.
        const HttpRequestDelegate handler = std::move(request->OnHttpRequest);
        requests_.erase(request);
        if (handler) handler(*result);
        return;
    }
}

}  // namespace sixfold
