/*
 * Runs HTTPS requests on libcurl's multi interface without blocking or threads of its own. The
 * client and its exchanges share one Pool, and each exchange adds its handle there when it is
 * built. Polling an exchange that has no result yet moves the whole pool on, and whatever ended is
 * stored in the exchange it belongs to until that one is polled.
 */
#include <curl/curl.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/http/http_client.h"

namespace sixfold {
namespace {

/// The pool of connections, which lives until the client and its last exchange are gone.
struct Pool {
    Pool() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi = curl_multi_init();
        if (!multi) throw std::runtime_error("libcurl could not be started");
    }
    ~Pool() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
    // The pool owns a raw handle, and a copy would clean it up twice.
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    CURLM* multi = nullptr;
};

class CurlExchange final : public HttpExchange {
public:
    /// A null `form` makes a GET.
    CurlExchange(std::shared_ptr<Pool> pool, const std::string& caFile, const std::string& url,
                 const std::string* form)
        : pool_(std::move(pool)), easy_(curl_easy_init(), curl_easy_cleanup) {
        if (!easy_) throw std::bad_alloc();
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "https");
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        // With a certificate file given, the directory is cleared as well, so that only the
        // authorities in that file count.
        if (!caFile.empty()) {
            set(CURLOPT_CAINFO, caFile.c_str());
            set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
        // An empty proxy string also overrides proxies set in the environment, so local requests
        // go directly.
        if (isLoopback(url)) set(CURLOPT_PROXY, "");
        set(CURLOPT_FAILONERROR, 1L);
        set(CURLOPT_TCP_NODELAY, 1L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PRIVATE, this);
        set(CURLOPT_ERRORBUFFER, errorText_.data());
        set(CURLOPT_WRITEFUNCTION, &CurlExchange::receive);
        set(CURLOPT_WRITEDATA, this);
        // Makes the request a POST. libcurl copies the string, so the caller's form need not
        // outlive the constructor.
        if (form) set(CURLOPT_COPYPOSTFIELDS, form->c_str());
        // A failure here is stored like any other result, so the caller learns of it through
        // poll() and not by an exception.
        if (curl_multi_add_handle(pool_->multi, easy_.get()) != CURLM_OK) finish(CURLE_FAILED_INIT);
        // Starts the transfer now instead of at the first poll().
        advance();
    }
    // The handle has to leave the pool before easy_ cleans it up, which happens right after this
    // body.
    ~CurlExchange() override { curl_multi_remove_handle(pool_->multi, easy_.get()); }

    std::optional<HttpResult> poll() override {
        if (!result_) advance();
        // Empties result_ as it returns it, which is why a result is given only once.
        return std::exchange(result_, std::nullopt);
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(easy_.get(), option, value);
    }

    static bool isLoopback(const std::string& url) {
        for (const std::string host : {"https://localhost", "https://127.0.0.1", "https://[::1]"}) {
            // The colon or slash must follow the host directly, so a longer name that merely
            // begins with localhost does not match.
            if (url.starts_with(host + ':') || url.starts_with(host + '/')) return true;
        }
        return false;
    }

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
        std::string& body = static_cast<CurlExchange*>(self)->body_;
        const std::size_t bytes = size * count;
        // Compares with the room left, which cannot overflow because the body never exceeds the
        // limit: at 8,388,000 bytes, 608 more fit. Returning 0 for a block that has bytes makes
        // libcurl end the transfer with CURLE_WRITE_ERROR.
        if (bytes > kMaxReplyBytes - body.size()) return 0;
        body.append(data, bytes);
        return bytes;
    }

    /// The pool moves all of its exchanges at once, so any of them may end here.
    void advance() {
        int left = 0;
        if (curl_multi_perform(pool_->multi, &left) != CURLM_OK) finish(CURLE_FAILED_INIT);
        while (const CURLMsg* message = curl_multi_info_read(pool_->multi, &left)) {
            CurlExchange* ended = nullptr;
            // The private pointer set in the constructor leads from libcurl's handle back to its
            // exchange, which need not be the one being polled.
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &ended);
            if (message->msg == CURLMSG_DONE) ended->finish(message->data.result);
        }
    }

    // Either the body or a non-empty error is filled in. A write error can only come from
    // receive() refusing data, hence its fixed text.
    void finish(CURLcode code) {
        if (code == CURLE_OK) {
            result_ = HttpResult{.body = std::move(body_)};
        } else if (code == CURLE_WRITE_ERROR) {
            result_ = HttpResult{.error = "The reply is too large"};
        } else {
            // The buffer holds the more detailed message, but libcurl does not fill it for each
            // failure.
            result_ = HttpResult{.error = errorText_[0] ? errorText_.data() : curl_easy_strerror(code)};
        }
    }

    std::shared_ptr<Pool> pool_;
    std::array<char, CURL_ERROR_SIZE> errorText_{};
    std::string body_;
    std::optional<HttpResult> result_;
    // Declared last and so destroyed first, while the error buffer and the pool that it uses still
    // exist.
    std::unique_ptr<CURL, void (*)(CURL*)> easy_;
};

class CurlClient final : public HttpClient {
public:
    explicit CurlClient(std::string caFile) : caFile_(std::move(caFile)) {}

    std::unique_ptr<HttpExchange> post(const std::string& url, const std::string& form) override {
        return std::make_unique<CurlExchange>(pool_, caFile_, url, &form);
    }
    std::unique_ptr<HttpExchange> get(const std::string& url) override {
        return std::make_unique<CurlExchange>(pool_, caFile_, url, nullptr);
    }

private:
    // Each exchange holds a share too, so the client may be destroyed while requests are still
    // out.
    std::shared_ptr<Pool> pool_ = std::make_shared<Pool>();
    std::string caFile_;
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlClient(std::string caFile) {
    return std::make_unique<CurlClient>(std::move(caFile));
}

}  // namespace sixfold
