/*
 * Runs the curl client against a local HTTPS server to check parallel exchanges, the dropping of
 * one, and the refusal of unknown certificates and plain HTTP.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/http/http_client.h"
#include "server/local_server.h"
#include "tests/support/temp_folder.h"

namespace sixfold {
namespace {

using testing::HasSubstr;

struct Host {
    std::string url(const std::string& endpoint) const {
        return "https://127.0.0.1:" + std::to_string(server.port()) + "/02_qx/1000_sv/" + endpoint;
    }

    TempFolder data;
    // Uses `data`, so the folder must be declared first; it also outlives the server on
    // destruction.
    server::LocalServer server{{.dataDir = data.path(), .catalogueDir = builtAssets() / "catalogue"}};
};

HttpResult finish(const std::unique_ptr<HttpExchange>& exchange) {
    // Gives up after 20,000 polls, at least 20 seconds, and returns an empty result, so a stuck
    // exchange fails the test instead of hanging it.
    for (int poll = 0; poll < 20'000; ++poll) {
        if (auto result = exchange->poll()) return *result;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the exchange did not end";
    return {};
}

TEST(CurlClient, ExchangesRunSideBySideAndSurviveADroppedOne) {
    const Host host;
    const auto client = makeCurlClient(host.server.certificate());
    auto dropped = client->post(host.url("0100_title_check.php"), "");
    const auto good = client->post(host.url("0100_title_check.php"), "");
    const auto unknown = client->post(host.url("none.php"), "");
    // Dropped while its neighbours may still be running on the same client; both must still end
    // normally.
    dropped.reset();
    EXPECT_THAT(finish(unknown).error, HasSubstr("404"));
    EXPECT_THAT(finish(good).body, HasSubstr("\"code\""));
}

TEST(CurlClient, RefusesASelfSignedServerByDefaultAndPlainHttpAlways) {
    const Host host;
    EXPECT_THAT(finish(makeCurlClient()->post(host.url("0100_title_check.php"), "")).error, HasSubstr("SSL"));
    // Expecting "Protocol" tells a refused scheme from a failed connection.
    EXPECT_THAT(finish(makeCurlClient()->get("http://127.0.0.1:1/")).error, HasSubstr("Protocol"));
}

}  // namespace
}  // namespace sixfold
