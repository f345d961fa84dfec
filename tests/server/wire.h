#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/local_server.h"
#include "tests/server/fixture.h"
#include "tests/server/held_turn.h"

namespace sixfold::server {

inline constexpr std::string_view kNameChangeTarget = "/02_qx/1000_sv/0440_main_change_name.php";
inline constexpr std::string_view kFormType = "Content-Type: application/x-www-form-urlencoded\r\n";
inline constexpr int kNameChanged = 91179;

// The form of a name change of `login`'s account, which signs in through a platform.
std::string nameChange(const std::string& login, const std::string& name);
// A whole name change, framed by its length, with more fields in its head.
std::string nameChangeRequest(const std::string& login, const std::string& name, std::string_view fields = "",
                              std::string_view version = "HTTP/1.1");

std::size_t countOf(std::string_view text, std::string_view part);

// What the server made of some bytes: its replies, as they came, and whether it hung up.
struct Outcome {
    std::string replies;
    bool ended = false;
    bool notified = false;  // the end came with a close_notify

    // The final replies' statuses, in turn: an interim 100 is not one.
    std::vector<int> statuses() const;
    bool asksToClose() const { return replies.find("\r\nConnection: close\r\n") != replies.npos; }
    std::string describe() const;
};

// A server over real connections whose accounts sign in through a platform, so that no time goes into
// password hashing, on a clock that a test can hold (HeldTurn).
class WireTest : public testing::Test {
protected:
    WireTest();
    ~WireTest() override;

    void join(const std::string& login);
    // Sends each of `inputs` on a connection of its own, many at a time, in pieces sent one by one, and takes
    // what comes back on each until the server hangs up, or it has sent `replies` final replies and nothing
    // more for a while, or for `time` at most. With no `replies`, only a hang-up ends the wait.
    std::vector<Outcome> exchange(const std::vector<std::vector<std::string>>& inputs,
                                  std::size_t replies = 0,
                                  std::chrono::milliseconds time = std::chrono::seconds(5));
    // The saved names of these accounts, once the server has stopped.
    std::vector<std::string> namesOf(const std::vector<std::string>& logins);

    static constexpr Seconds kStart = 20'458 * kDay;
    ScratchFolder folder_;
    HeldTurn turn_{kStart};
    std::optional<LocalServer> server_;
    SSL_CTX* tlsContext_ = SSL_CTX_new(TLS_client_method());
};

}  // namespace sixfold::server
