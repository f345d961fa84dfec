// A hostile program on the same machine, against the server over its real connections.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "server/local_server.h"
#include "tests/server/fixture.h"
#include "tests/server/tls_session.h"

namespace sixfold::server {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr Seconds kStart = 20'458 * kDay;
constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::string_view kPost =
    "POST /02_qx/1000_sv/0400_main.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n";
constexpr std::string_view kChunked = "Transfer-Encoding: chunked\r\n\r\n";

class HostileClientTest : public testing::Test {
protected:
    HostileClientTest() { std::signal(SIGPIPE, SIG_IGN); }
    ~HostileClientTest() override { SSL_CTX_free(tlsContext_); }

    int login(const std::string& password, httplib::SSLClient& client) const {
        const auto reply = client.Post("/02_qx/1000_sv/0110_title_user.php",
                                       "lType=-1&pId=&vType=0&id=owner&pass=" + password,
                                       "application/x-www-form-urlencoded");
        return reply ? codeOf(nlohmann::json::parse(reply->body)) : 0;
    }
    int login(const std::string& password) const { return login(password, *connect()); }

    // The join form padded to `size` bytes, sent in many chunks. The result code, or the HTTP
    // status negated, or 0 for no reply.
    int joinInChunks(std::size_t size) const {
        std::string form = "lType=-1&pId=&vType=0&id=owner&pass=secret123&pass2=secret123&pad=";
        form.resize(size, 'x');
        const auto reply = connect()->Post(
            "/02_qx/1000_sv/0120_title_Join.php",
            [&](std::size_t offset, httplib::DataSink& sink) {
                sink.write(form.data() + offset, std::min<std::size_t>(64, form.size() - offset));
                if (offset + 64 >= form.size()) sink.done();
                return true;
            },
            "application/x-www-form-urlencoded");
        if (!reply) return 0;
        return reply->status == 200 ? codeOf(nlohmann::json::parse(reply->body)) : -reply->status;
    }

    std::unique_ptr<httplib::SSLClient> connect() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server_->port());
        client->set_ca_cert_path(server_->certificate());
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        return client;
    }

    void join(const std::string& login = "owner") const {
        const auto reply =
            connect()->Post("/02_qx/1000_sv/0120_title_Join.php",
                            "lType=-1&pId=&vType=0&id=" + login + "&pass=secret123&pass2=secret123",
                            "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        ASSERT_EQ(codeOf(nlohmann::json::parse(reply->body)), 91029);
    }

    ScratchFolder folder_;
    std::atomic<Seconds> now_ = kStart;
    std::optional<LocalServer> server_{std::in_place, ServerOptions{.dataDir = folder_.path(),
                                                                    .catalogueDir = catalogueFolder(),
                                                                    .clock = [this] { return now_.load(); }}};
    SSL_CTX* tlsContext_ = SSL_CTX_new(TLS_client_method());
};

TEST_F(HostileClientTest, GuessingOnFourConnectionsChecksAFewPasswordsAndTheOwnerGetsBackIn) {
    join();
    // Logged in, so that its digest is remembered and a guess costs the server next to nothing.
    ASSERT_EQ(login("secret123"), 1);
    std::atomic<bool> guessing = true;
    std::atomic<int> checked = 0, answered = 0;
    std::vector<std::thread> guessers(4);
    for (int guesser = 0; guesser < 4; ++guesser) {
        guessers[guesser] = std::thread([&, guesser] {
            const auto client = connect();
            for (int guess = 0; guessing; ++guess) {
                const int code = login(std::to_string(guesser) + "guess" + std::to_string(guess), *client);
                ++answered;
                if (code == 91042) ++checked;
            }
        });
    }
    // Ten seconds of the server's clock, in one of real time.
    for (int second = 1; second <= 10; ++second) {
        std::this_thread::sleep_for(100ms);
        now_ = kStart + second;
    }
    guessing = false;
    for (std::thread& guesser : guessers) guesser.join();
    EXPECT_GT(answered, 100);
    EXPECT_LE(checked, 50);
    now_ = kStart + 10 + 70;
    EXPECT_EQ(login("secret123"), 1);
}

TEST_F(HostileClientTest, SilentConnectionsDoNotKeepARealRequestWaiting) {
    join();
    std::vector<std::unique_ptr<TlsSession>> sessions(8);
    for (auto& session : sessions) session = std::make_unique<TlsSession>(tlsContext_, server_->port());
    std::vector<int> sockets(40);
    for (int& socket : sockets) socket = connectTo(server_->port());

    const auto before = steady_clock::now();
    EXPECT_EQ(login("secret123"), 1);
    EXPECT_LT(steady_clock::now() - before, 2s);
    for (const int socket : sockets) close(socket);
}

TEST_F(HostileClientTest, ARequestThatTricklesInIsCutOffFromTheStartOrFromTheLastReply) {
    const std::string request = "POST /02_qx/1000_sv/0000_input_check.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const bool answeredFirst : {false, true}) {
        SCOPED_TRACE(answeredFirst);
        TlsSession slow(tlsContext_, server_->port());
        if (answeredFirst) {
            slow.send(request +
                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 16\r\n\r\n" +
                      "str=rider&type=0");
            ASSERT_THAT(slow.receive(500ms), testing::HasSubstr("91018"));
        }
        const auto before = steady_clock::now();
        slow.send(request);
        while (slow.open && steady_clock::now() - before < 8s) {
            slow.send("X");
            slow.receive(200ms);
        }
        EXPECT_LT(steady_clock::now() - before, 4s);
    }
}

TEST_F(HostileClientTest, AChunkedBodyIsTakenUpToTheLimitAndRefusedPastIt) {
    EXPECT_EQ(joinInChunks(8193), -413);
    EXPECT_EQ(joinInChunks(8192), 91029);
}

TEST_F(HostileClientTest, AChunkedBodyPastTheLimitIsNotReadOn) {
    TlsSession sender(tlsContext_, server_->port());
    sender.send(std::string(kPost) + std::string(kChunked));
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
    const auto before = steady_clock::now();
    EXPECT_LT(sender.flood(chunk, 64 * kMegabyte), 8 * kMegabyte);
    EXPECT_FALSE(sender.open) << "the server stopped reading but kept the connection";
    EXPECT_LT(steady_clock::now() - before, 500ms);
}

// A name change cut off with a whole name in what came of it, however its body is framed, and whoever cuts
// it: the connection's deadline, which a client that keeps sending meets on a read of its own and may still
// hear a reply after, or the client, which ends its side of TLS or of the socket.
TEST_F(HostileClientTest, ABodyCutOffIsNeverCarriedOut) {
    const std::string head =
        "POST /02_qx/1000_sv/0440_main_change_name.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string chunked = head + std::string(kChunked);
    // Names are not shared, so each account takes its login for its name.
    const auto form = [](std::string_view login) {
        return fmt::format("lType=-1&pId=&vType=0&id={0}&pass=secret123&name={0}", login);
    };
    // Cut between the two ends of the line that closes the chunk.
    const auto afterChunk = [&](std::string_view login) {
        return fmt::format("{}{:x}\r\n{}\r", chunked, form(login).size(), form(login));
    };
    enum class CutBy { kDeadline, kTlsClose, kSocketClose };
    struct Cut {
        const char* login;
        std::string start;
        CutBy by;
        const char* refusal;  // the reply's status line; null for 400 or none
        std::string reply;
        std::unique_ptr<TlsSession> session;
    };
    Cut cuts[] = {
        {"stated", fmt::format("{}Content-Length: 1000\r\n\r\n{}", head, form("stated")), CutBy::kDeadline},
        {"inchunk", fmt::format("{}3e8\r\n{}", chunked, form("inchunk")), CutBy::kDeadline},
        {"afterchunk", afterChunk("afterchunk"), CutBy::kDeadline},
        {"closedchunk", afterChunk("closedchunk"), CutBy::kTlsClose},
        {"shutchunk", afterChunk("shutchunk"), CutBy::kSocketClose},
        {"unframed", fmt::format("{}\r\n{}", head, form("unframed")), CutBy::kDeadline, "HTTP/1.1 411"},
    };
    for (const Cut& cut : cuts) join(cut.login);
    for (Cut& cut : cuts) {
        cut.session = std::make_unique<TlsSession>(tlsContext_, server_->port());
        cut.session->send(cut.start);
        if (cut.by == CutBy::kTlsClose) cut.session->closeTls();
        if (cut.by == CutBy::kSocketClose) cut.session->closeSocket();
    }
    // The filler leaves the form as it was; after a chunk it follows the line's CR where its LF should.
    for (const auto end = steady_clock::now() + 5s; steady_clock::now() < end;) {
        bool waiting = false;
        for (Cut& cut : cuts) {
            if (!cut.session->open || !cut.reply.empty()) continue;
            waiting = true;
            if (cut.by == CutBy::kDeadline) cut.session->send("&");
            cut.reply += cut.session->receive(10ms);
        }
        if (!waiting) break;
    }
    // Once stopped, the server has finished every request that it took.
    server_.reset();
    GameServer saves({.dataDir = folder_.path(), .catalogueDir = catalogueFolder()});
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.login);
        if (cut.refusal) {
            EXPECT_THAT(cut.reply, testing::StartsWith(cut.refusal));
        } else {
            EXPECT_THAT(cut.reply, testing::AnyOf(testing::IsEmpty(), testing::StartsWith("HTTP/1.1 400")));
        }
        saves.withPlayer(ownAccount(cut.login, "secret123"),
                         [](const Player& player) { EXPECT_EQ(player.name, ""); });
    }
}

// What httplib would hold whole before it looks at its size, or read on and drop for as long as it comes.
TEST_F(HostileClientTest, NoPartOfARequestGrowsWithoutEnd) {
    const std::string chunked = std::string(kPost) + std::string(kChunked);
    const struct {
        const char* way;
        std::string start;
        std::string repeated;
    } ways[] = {
        {"chunk extension", chunked + "1;name=", "value"},
        {"trailer", chunked + "3\r\nabc\r\n0\r\nTrailer: ", "value"},
        {"tiny chunks", chunked, "1\r\nx\r\n"},
        {"header lines", std::string(kPost), "Name: value\r\n"},
        {"header line", std::string(kPost) + "Name: ", "value"},
        {"request line", "POST /", "path"},
        {"body without a length", std::string(kPost) + "\r\n", "body"},
        {"stated length", std::string(kPost) + "Content-Length: 1000000000\r\n\r\n", "body"},
    };
    for (const auto& [way, start, repeated] : ways) {
        SCOPED_TRACE(way);
        TlsSession sender(tlsContext_, server_->port());
        sender.send(start);
        std::string block;
        while (block.size() < 16384) block += repeated;
        EXPECT_LT(sender.flood(block, 64 * kMegabyte), 8 * kMegabyte);
        EXPECT_FALSE(sender.open);
    }
}

}  // namespace
}  // namespace sixfold::server
