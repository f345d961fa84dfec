// Requests framed in ways that HTTP allows and the game's own client does not use, over real connections.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <csignal>

#include "server/local_server.h"
#include "tests/server/fixture.h"
#include "tests/server/tls_session.h"

namespace sixfold::server {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view kHead =
    "POST /02_qx/1000_sv/{} HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";

class FramingTest : public testing::Test {
protected:
    FramingTest() { std::signal(SIGPIPE, SIG_IGN); }
    ~FramingTest() override { SSL_CTX_free(tlsContext_); }

    void join(const std::string& login) const {
        httplib::SSLClient client("127.0.0.1", server_->port());
        client.set_ca_cert_path(server_->certificate());
        const auto reply =
            client.Post("/02_qx/1000_sv/0120_title_Join.php",
                        "lType=-1&pId=&vType=0&id=" + login + "&pass=secret123&pass2=secret123",
                        "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        ASSERT_EQ(codeOf(nlohmann::json::parse(reply->body)), 91029);
    }

    // What the server sends until it has sent `replies` status lines, or hangs up, or a second has passed.
    static std::string repliesOf(TlsSession& session, int replies) {
        std::string received;
        const auto count = [&] {
            int found = 0;
            for (auto at = received.find("HTTP/1.1 "); at != received.npos;
                 at = received.find("HTTP/1.1 ", at + 1))
                ++found;
            return found;
        };
        for (const auto end = steady_clock::now() + 1s;
             session.open && count() < replies && steady_clock::now() < end;)
            received += session.receive(20ms);
        return received;
    }

    ScratchFolder folder_;
    std::optional<LocalServer> server_{
        std::in_place, ServerOptions{.dataDir = folder_.path(), .catalogueDir = catalogueFolder()}};
    SSL_CTX* tlsContext_ = SSL_CTX_new(TLS_client_method());
};

TEST_F(FramingTest, RequestsThatShareARecordAreAllAnsweredInTurn) {
    const auto echo = [](std::string_view uuid) {
        const std::string form = fmt::format("uuid={}&pId=p&pType=1", uuid);
        return fmt::format(kHead, "9900_test.php") +
               fmt::format("Content-Length: {}\r\n\r\n{}", form.size(), form);
    };
    TlsSession session(tlsContext_, server_->port());
    session.send(echo("first") + echo("second") + echo("third"));
    const std::string replies = repliesOf(session, 3);
    const std::size_t first = replies.find("\"first\"");
    const std::size_t second = replies.find("\"second\"");
    const std::size_t third = replies.find("\"third\"");
    ASSERT_NE(third, replies.npos) << replies;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

}  // namespace
}  // namespace sixfold::server
