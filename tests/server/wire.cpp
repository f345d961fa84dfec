/*
 * Sends raw request bytes to a running server over TLS and gathers what comes back, so that a test
 * can judge framing and hang-ups as a client meets them. A test joins its accounts, passes the
 * bytes to exchange() and reads the outcomes. namesOf() then stops that server and opens another
 * on the same folder to read what was saved. It has to come last, because it leaves server_ empty,
 * and both join() and exchange() dereference it.
 */
#include "tests/server/wire.h"

#include <fmt/format.h>

#include <memory>
#include <thread>

#include "tests/server/tls_session.h"

namespace sixfold::server {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Connections open at once: well within the server's threads, each of which a connection holds.
constexpr std::size_t kAtOnce = 48;

Form platformAccount(const std::string& login) {
    return {{"lType", 1}, {"pId", login}, {"vType", 0}};
}

}  // namespace

// Both values go in as they stand, with no percent-encoding, so a `&` or `%` in a name reaches the
// server as form syntax.
std::string nameChange(const std::string& login, const std::string& name) {
    return fmt::format("lType=1&pId={}&vType=0&name={}", login, name);
}

std::string nameChangeRequest(const std::string& login, const std::string& name, std::string_view fields,
                              std::string_view version) {
    const std::string form = nameChange(login, name);
    // `fields` runs straight into Content-Length, so each field in it must bring its own line end,
    // as kFormType does.
    return fmt::format("POST {} {}\r\nHost: 127.0.0.1\r\n{}{}Content-Length: {}\r\n\r\n{}", kNameChangeTarget,
                       version, kFormType, fields, form.size(), form);
}

std::size_t countOf(std::string_view text, std::string_view part) {
    std::size_t found = 0;
    // The search resumes one character after the last match, so overlapping matches count: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++found;
    return found;
}

std::vector<int> Outcome::statuses() const {
    std::vector<int> found;
    for (auto at = replies.find("HTTP/1.1 "); at != replies.npos; at = replies.find("HTTP/1.1 ", at + 1)) {
        // The status starts after the nine characters of "HTTP/1.1 ", so "HTTP/1.1 404 Not Found"
        // gives 404.
        const int status = std::stoi(replies.substr(at + 9, 3));
        if (status != 100) found.push_back(status);
    }
    return found;
}

std::string Outcome::describe() const {
    std::string text = "replies: ";
    for (const int status : statuses()) text += fmt::format("{} ", status);
    return text + (asksToClose() ? "Connection: close; " : "") +
           (ended ? (notified ? "hung up with a close_notify" : "hung up without a close_notify")
                  : "left open");
}

WireTest::WireTest()
    : server_(std::in_place, ServerOptions{.dataDir = folder_.path(),
                                           .catalogueDir = catalogueFolder(),
                                           .clock = turn_.clock(),
                                           .trustPlatformIds = true}) {}

WireTest::~WireTest() {
    // The clock is let go before the server stops, since a request still held on it could keep the
    // server from finishing. After namesOf() the reset finds nothing left to do.
    turn_.letGo();
    server_.reset();
    SSL_CTX_free(tlsContext_);
}

void WireTest::join(const std::string& login) {
    Form form = platformAccount(login);
    ASSERT_EQ(codeOf(nlohmann::json::parse(server_->game().handle("0120_title_Join.php", form))), 91029);
}

std::vector<Outcome> WireTest::exchange(const std::vector<std::vector<std::string>>& inputs,
                                        std::size_t replies, std::chrono::milliseconds time) {
    std::vector<Outcome> outcomes(inputs.size());
    // With 100 inputs the batches are 48, 48 and 4. The sessions belong to the loop body, so one
    // batch's connections are gone before the next opens.
    for (std::size_t first = 0; first < inputs.size(); first += kAtOnce) {
        const std::size_t last = std::min(inputs.size(), first + kAtOnce);
        std::vector<std::unique_ptr<TlsSession>> sessions;
        std::vector<steady_clock::time_point> quietSince(last - first, steady_clock::now());
        for (std::size_t at = first; at < last; ++at) {
            sessions.push_back(std::make_unique<TlsSession>(tlsContext_, server_->port()));
            for (const std::string& piece : inputs[at]) sessions.back()->send(piece);
        }
        // The limit starts anew for each batch, after its last piece is sent, so 100 inputs may
        // take three times `time`.
        for (const auto end = steady_clock::now() + time; steady_clock::now() < end;) {
            bool waiting = false;
            for (std::size_t at = first; at < last; ++at) {
                TlsSession& session = *sessions[at - first];
                const std::string more = session.receiveNow();
                outcomes[at].replies += more;
                if (!more.empty()) quietSince[at - first] = steady_clock::now();
                // Enough replies do not end the wait at once: 200 ms of silence must follow, so
                // that a surplus reply or a late hang-up still gets into the outcome.
                const bool answered = replies > 0 && outcomes[at].statuses().size() >= replies &&
                                      steady_clock::now() - quietSince[at - first] > 200ms;
                waiting = waiting || (session.open && !answered);
            }
            if (!waiting) break;
            std::this_thread::sleep_for(2ms);
        }
        for (std::size_t at = first; at < last; ++at) {
            outcomes[at].ended = !sessions[at - first]->open;
            outcomes[at].notified = sessions[at - first]->notified();
        }
    }
    return outcomes;
}

std::vector<std::string> WireTest::namesOf(const std::vector<std::string>& logins) {
    turn_.letGo();
    server_.reset();
    // Opened only after the first server is gone, so that two servers never work on the same
    // folder at once.
    GameServer saves(
        {.dataDir = folder_.path(), .catalogueDir = catalogueFolder(), .trustPlatformIds = true});
    std::vector<std::string> names;
    for (const std::string& login : logins)
        saves.withPlayer(platformAccount(login), [&](const Player& player) { names.push_back(player.name); });
    return names;
}

}  // namespace sixfold::server
