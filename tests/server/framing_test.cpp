// Requests framed in ways that HTTP allows and the game's own client does not use, over real connections.

#include <curl/curl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <csignal>
#include <thread>

#include "server/local_server.h"
#include "tests/server/fixture.h"
#include "tests/server/tls_session.h"

namespace sixfold::server {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr std::string_view kHead =
    "POST /02_qx/1000_sv/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
    "application/x-www-form-urlencoded\r\n";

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

// A name change sent in chunks, ending in a trailer whole or cut off in it by the client's close.
TEST_F(FramingTest, AChunkedBodyMayEndInATrailerButIsNotCarriedOutIfCutInIt) {
    const struct {
        const char* login;
        const char* head;  // more of the head
        const char* end;   // what follows the only chunk of the form
        bool whole;
    } cases[] = {
        {"trailer", "", "0\r\nX-Sum: 1\r\n\r\n", true},
        {"declared", "Trailer: X-Sum\r\n", "0\r\nX-Sum: 1\r\n\r\n", true},
        {"twofields", "Trailer: X-Sum, X-None\r\n", "0;last\r\nX-Sum: 1\r\nX-None:\r\n\r\n", true},
        {"beforeit", "Trailer: X-Sum\r\n", "0\r\n", false},
        {"inname", "", "0\r\nX-Su", false},
        {"afterfield", "Trailer: X-Sum\r\n", "0\r\nX-Sum: 1\r\n", false},
        {"inlastline", "", "0\r\nX-Sum: 1\r\n\r", false},
        {"bareending", "", "0\r\nX-Sum: 1\n\n", false},
    };
    for (const auto& row : cases) join(row.login);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.login);
        const std::string form =
            fmt::format("lType=-1&pId=&vType=0&id={0}&pass=secret123&name={0}", row.login);
        TlsSession session(tlsContext_, server_->port());
        session.send(
            fmt::format(kHead, "0440_main_change_name.php") + row.head +
            fmt::format("Transfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n{}", form.size(), form, row.end));
        if (!row.whole) session.closeTls();
        const std::string reply = repliesOf(session, 1);
        if (row.whole) {
            EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200"));
            EXPECT_THAT(reply, HasSubstr("91179"));
        } else {
            EXPECT_THAT(reply, testing::AnyOf(testing::IsEmpty(), testing::StartsWith("HTTP/1.1 400")));
        }
    }
    server_.reset();
    GameServer saves({.dataDir = folder_.path(), .catalogueDir = catalogueFolder()});
    for (const auto& row : cases) {
        SCOPED_TRACE(row.login);
        saves.withPlayer(ownAccount(row.login, "secret123"),
                         [&](const Player& player) { EXPECT_EQ(player.name, row.whole ? row.login : ""); });
    }
}

// A client that waits to be told before it sends its body is told once its head has come, unless its body
// would be refused unread, or it speaks HTTP/1.0, which has no such expectation.
TEST_F(FramingTest, AClientThatExpectsToBeToldToGoOnIsToldUnlessItsBodyIsRefusedOrItSpeaksHttp10) {
    const std::string form = "uuid=told&pId=p&pType=1";
    const struct {
        const char* name;
        std::string head;
        bool told;
        const char* reply;
    } cases[] = {
        {"HTTP/1.1, in another case",
         fmt::format(kHead, "9900_test.php") +
             fmt::format("Expect: 100-Continue\r\nContent-Length: {}\r\n\r\n", form.size()),
         true, "HTTP/1.1 200"},
        {"a body past the limit",
         fmt::format(kHead, "9900_test.php") + "Expect: 100-continue\r\nContent-Length: 8193\r\n\r\n", false,
         "HTTP/1.1 413"},
        {"HTTP/1.0",
         fmt::format("POST /02_qx/1000_sv/9900_test.php HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: "
                     "{}\r\n\r\n",
                     form.size()),
         false, "HTTP/1.1 200"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        TlsSession session(tlsContext_, server_->port());
        session.send(each.head);
        std::string first;
        for (const auto end = steady_clock::now() + 300ms; session.open && steady_clock::now() < end;)
            first += session.receive(10ms);
        if (each.told) {
            EXPECT_EQ(first, "HTTP/1.1 100 Continue\r\n\r\n");
        } else {
            EXPECT_THAT(first, testing::Not(HasSubstr("100 Continue")));
        }
        session.send(form);
        const std::string reply = first + repliesOf(session, 1);
        EXPECT_THAT(reply.substr(each.told ? first.size() : 0), testing::StartsWith(each.reply));
    }
}

// A client still sending a head far past its bounds when it is refused reads the refusal, not a reset: the
// server reads on for a while once it has refused. A client that sends it slowly is sure to be still sending;
// curl, which sends it at once, is caught by a hang-up that comes too soon only now and then, so it tries
// several times.
TEST_F(FramingTest, AClientStillSendingAHeadPastItsBoundsReadsItsRefusal) {
    {
        TlsSession slow(tlsContext_, server_->port());
        slow.send(fmt::format(kHead, "0400_main.php") + "X-Pad: ");
        for (int piece = 0; piece < 8 && slow.open; ++piece) {
            slow.send(std::string(16'384, 'x'));
            std::this_thread::sleep_for(5ms);
        }
        slow.send("\r\nContent-Length: 3\r\n\r\na=b");
        EXPECT_TRUE(slow.open) << "the client could not send the rest of its request";
        EXPECT_THAT(repliesOf(slow, 1), testing::StartsWith("HTTP/1.1 431"));
    }
    std::vector<std::string> many;
    many.reserve(10'000);
    for (int field = 0; field < 10'000; ++field) many.push_back(fmt::format("X-N{}: 1", field));
    const struct {
        const char* name;
        std::vector<std::string> fields;
    } heads[] = {
        {"a field line of 100 KB", {"X-Pad: " + std::string(100'000, 'x')}},
        {"10,000 fields", many},
    };
    const std::string url = fmt::format("https://127.0.0.1:{}/02_qx/1000_sv/0400_main.php", server_->port());
    for (const auto& [name, fields] : heads) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            SCOPED_TRACE(fmt::format("{}, attempt {}", name, attempt));
            CURL* curl = curl_easy_init();
            curl_slist* list = nullptr;
            for (const std::string& field : fields) list = curl_slist_append(list, field.c_str());
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_CAINFO, server_->certificate().c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "a=b");
            curl_easy_setopt(
                curl, CURLOPT_WRITEFUNCTION,
                +[](char*, size_t size, size_t count, void*) { return size * count; });
            const CURLcode result = curl_easy_perform(curl);
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            curl_slist_free_all(list);
            curl_easy_cleanup(curl);
            EXPECT_EQ(result, CURLE_OK) << curl_easy_strerror(result);
            EXPECT_EQ(status, 431);
        }
    }
}

}  // namespace
}  // namespace sixfold::server
