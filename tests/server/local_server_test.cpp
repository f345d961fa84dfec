#include "server/local_server.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <fstream>
#include <future>
#include <map>

#include "server/database.h"
#include "tests/server/fixture.h"
#include "tests/server/held_turn.h"

namespace sixfold::server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

class LocalServerTest : public testing::Test {
protected:
    // The result code, or the HTTP status negated, or 0 for no reply.
    static int post(httplib::SSLClient& client, const std::string& file, const std::string& body) {
        const httplib::Result reply =
            client.Post("/02_qx/1000_sv/" + file, body, "application/x-www-form-urlencoded");
        if (!reply) return 0;
        return reply->status == 200 ? codeOf(nlohmann::json::parse(reply->body)) : -reply->status;
    }

    static void expectStartFails(const ServerOptions& options, const std::string& message) {
        EXPECT_THAT([&] { LocalServer server(options); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }

    ScratchFolder folder;
    ServerOptions options{.dataDir = folder.path() / "saves", .catalogueDir = catalogueFolder()};
};

TEST_F(LocalServerTest, SpeaksTheWireUnderACertificateThatLasts) {
    const fs::path trusted = folder.path() / "trusted.crt";
    fs::copy(LocalServer(options).certificate(), trusted);
    EXPECT_EQ(fs::status(options.dataDir / "server.key").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    const LocalServer server(options);
    for (const char* host : {"localhost", "127.0.0.1"}) {
        httplib::SSLClient client(host, server.port());
        client.set_ca_cert_path(trusted);
        EXPECT_EQ(post(client, "0000_input_check.php", "str=rider&type=0"), 91018) << host;
    }
    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(trusted);
    // The password is "a &+b cd", escaped twice in two different ways.
    EXPECT_EQ(post(client, "0120_title_Join.php",
                   "lType=-1&id=rider&pass=a%2B%2526%252Bb%2Bcd&pass2=a%2520%2526%252bb%2520cd&vType=0"),
              91029);
    const std::string account = "lType=-1&id=rider&pass=a%2B%2526%252Bb%2Bcd&";
    EXPECT_EQ(post(client, "0440_main_change_name.php", account + "name=%EA%B0%80%EB%82%98"), 91179);
    EXPECT_EQ(post(client, "0440_main_change_name.php", account + "name=%2541b"), 91022) << "decoded twice";
    for (const char* broken : {"name=%", "name=%4", "name=%zz", "sCount=%25"}) {
        EXPECT_EQ(post(client, "0200_talk.php", account + broken), 91005) << broken;
    }
    EXPECT_EQ(post(client, "0999_nothing.php", account), -404);
    // A multipart body holds no form, and is answered as an empty one.
    const httplib::Result multipart = client.Post("/02_qx/1000_sv/0200_talk.php", {{"id", "rider", "", ""}});
    ASSERT_TRUE(multipart);
    ASSERT_EQ(multipart->status, 200);
    EXPECT_EQ(codeOf(nlohmann::json::parse(multipart->body)), 91005);
    EXPECT_EQ(post(client, "0400_main.php", std::string(20'000, 'x')), -413);
}

TEST_F(LocalServerTest, StopsWithoutWaitingForAnIdleClient) {
    std::optional<LocalServer> server(options);
    httplib::SSLClient client("127.0.0.1", server->port());
    client.set_ca_cert_path(server->certificate());
    client.set_keep_alive(true);
    ASSERT_EQ(post(client, "0000_input_check.php", "str=rider&type=0"), 91018);
    const auto before = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10))
        << "it sat out the keep-alive";
}

// A join is held in its turn while the stop begins: it is carried out and answered, and nothing that comes
// behind it, or after, is begun. Those turned away are told so, or get no reply.
TEST_F(LocalServerTest, AStopAnswersWhatItCarriesOutAndBeginsNothingMore) {
    HeldTurn turn(20'458 * kDay);
    options.clock = turn.clock();
    std::optional<LocalServer> server(options);
    const auto send = [port = server->port(), certificate = server->certificate()](const std::string& file,
                                                                                   const std::string& body) {
        return std::async(std::launch::async, [=] {
            httplib::SSLClient client("127.0.0.1", port);
            client.set_ca_cert_path(certificate);
            return LocalServerTest::post(client, file, body);
        });
    };
    const auto join = [&](const std::string& login) {
        return send("0120_title_Join.php",
                    fmt::format("lType=-1&pId=&vType=0&id={}&pass=secret123&pass2=secret123", login));
    };
    std::map<std::string, std::future<int>> joins;
    turn.holdNext();
    joins["held"] = join("held");
    EXPECT_TRUE(turn.waitUntilHeld());
    // These come while the turn is held, and the stop finds them anywhere on their way to their turn.
    for (int early = 0; early < 8; ++early)
        joins[fmt::format("early{}", early)] = join(fmt::format("early{}", early));

    // The stop begins with the game, as the server's own does. Its end of the connections comes once the held
    // request is answered, so that what is sent meanwhile is sure to reach the game, and be turned away
    // there.
    server->game().close();
    // One that would hash is turned away at once, though the held request still has the turn.
    joins["late"] = join("late");
    EXPECT_EQ(joins["late"].wait_for(10s), std::future_status::ready);
    std::future<int> waiting = send("0000_input_check.php", "str=rider&type=0");
    turn.letGo();
    EXPECT_EQ(waiting.get(), -503) << "begun after the stop began";
    server.reset();

    Database saves(options.dataDir / "server.db");
    int made = 0;
    for (auto& [login, reply] : joins) {
        SCOPED_TRACE(login);
        const bool isMade = !saves.run("SELECT 1 FROM accounts WHERE login = ?", {login}).empty();
        made += isMade ? 1 : 0;
        const int code = reply.get();
        if (login == "late") {
            EXPECT_EQ(code, -503) << "not turned away at once";
        }
        if (isMade) {
            EXPECT_EQ(code, 91029) << "made, and not told so";
        } else {
            EXPECT_THAT(code, testing::AnyOf(0, -503));
        }
    }
    EXPECT_EQ(made, 1) << "only the request that had its turn before the stop was carried out";
}

TEST_F(LocalServerTest, ABrokenCertificateIsReplaced) {
    const fs::path certificate = LocalServer(options).certificate();
    fs::resize_file(certificate, 100);
    const LocalServer server(options);
    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(certificate);
    EXPECT_EQ(post(client, "0000_input_check.php", "str=rider&type=0"), 91018);
}

TEST_F(LocalServerTest, AStartThatCannotWorkSaysWhy) {
    const LocalServer first(options);
    expectStartFails(options, "in use by another Sixfold");
    expectStartFails({options.dataDir / "server.crt/below", options.catalogueDir},
                     "Cannot write to the data folder");
    expectStartFails({folder.path() / "second", options.catalogueDir, first.port()}, "Cannot listen on port");

    const fs::path catalogue = folder.path() / "catalogue";
    fs::copy(options.catalogueDir, catalogue);
    std::ofstream(catalogue / "campaign.json") << "{}";
    expectStartFails({folder.path() / "third", catalogue}, "campaign.json");

    fs::create_directory(folder.path() / "fourth");
    std::ofstream(folder.path() / "fourth/server.db")
        << "This is not a database, and must not be overwritten.";
    expectStartFails({folder.path() / "fourth", options.catalogueDir}, "server.db");
}

}  // namespace
}  // namespace sixfold::server
