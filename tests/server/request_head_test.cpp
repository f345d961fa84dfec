// Every rule of a request's head, broken as a hostile client would over a real connection, and the framings
// that HTTP allows, kept. Each request changes the name of an account of its own, and the request hidden in
// its body gives that account another name, so that the saved record shows what ran.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include "server/local_server.h"
#include "server/request_head.h"
#include "tests/server/fixture.h"
#include "tests/server/held_turn.h"
#include "tests/server/tls_session.h"

namespace sixfold::server {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

constexpr Seconds kStart = 20'458 * kDay;
constexpr std::string_view kTarget = "/02_qx/1000_sv/0440_main_change_name.php";
constexpr std::string_view kFormType = "Content-Type: application/x-www-form-urlencoded\r\n";
constexpr int kNameChanged = 91179;

// The form of a name change of `login`'s account.
std::string nameChange(const std::string& login, const std::string& name) {
    return fmt::format("lType=-1&pId=&vType=0&id={}&pass=secret123&name={}", login, name);
}

// A head with the fields that every request of the game's client has, and `fields`.
std::string head(std::string_view fields, std::string_view version = "HTTP/1.1") {
    return fmt::format("POST {} {}\r\nHost: 127.0.0.1\r\n{}{}\r\n", kTarget, version, kFormType, fields);
}

std::string withLength(const std::string& body) {
    return head(fmt::format("Content-Length: {}\r\n", body.size())) + body;
}

std::string inChunks(std::string_view body, std::string_view end = "0\r\n\r\n") {
    return fmt::format("{:x}\r\n{}\r\n{}", body.size(), body, end);
}

std::string chunkedHead(std::string_view more = "") {
    return head(fmt::format("{}Transfer-Encoding: chunked\r\n", more));
}

std::string times(std::string_view text, std::size_t count) {
    std::string repeated;
    for (std::size_t time = 0; time < count; ++time) repeated += text;
    return repeated;
}

std::size_t countOf(std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++found;
    return found;
}

// What the server made of some bytes: its replies, as they came, and whether it hung up.
struct Outcome {
    std::string replies;
    bool ended = false;

    // The final replies' statuses, in turn: an interim 100 is not one.
    std::vector<int> statuses() const {
        std::vector<int> found;
        for (auto at = replies.find("HTTP/1.1 "); at != replies.npos;
             at = replies.find("HTTP/1.1 ", at + 1)) {
            const int status = std::stoi(replies.substr(at + 9, 3));
            if (status != 100) found.push_back(status);
        }
        return found;
    }
    bool asksToClose() const { return replies.find("\r\nConnection: close\r\n") != replies.npos; }
};

// What ran, as the record shows it: the name that `login`'s account ends with.
std::string whatRan(const std::string& name, const std::string& login) {
    if (name.empty()) return "nothing ran";
    if (name == login + "h") return "THE HIDDEN REQUEST RAN";
    return "the request ran";
}

std::string describe(const Outcome& outcome, const std::string& ran) {
    std::string statuses;
    for (const int status : outcome.statuses()) statuses += fmt::format("{} ", status);
    return fmt::format("replies: {}{}; {}; {}", statuses.empty() ? "none " : statuses,
                       outcome.asksToClose() ? "Connection: close" : "no Connection: close",
                       outcome.ended ? "hung up" : "left open", ran);
}

class RequestHeadTest : public testing::Test {
protected:
    ~RequestHeadTest() override { SSL_CTX_free(tlsContext_); }

    void join(const std::string& login) {
        const std::string form = "lType=-1&pId=&vType=0&id=" + login + "&pass=secret123&pass2=secret123";
        ASSERT_EQ(codeOf(nlohmann::json::parse(server_->game().handleBody("0120_title_Join.php", form))),
                  91029);
    }

    // Sends `bytes` on a connection of their own, and takes what comes back until the server hangs up, or has
    // replied `replies` times and sent nothing more for a while.
    Outcome exchange(std::string_view bytes, std::size_t replies = 1) {
        TlsSession session(tlsContext_, server_->port());
        session.send(bytes);
        Outcome outcome;
        auto quietSince = steady_clock::now();
        for (const auto end = steady_clock::now() + 3s; session.open && steady_clock::now() < end;) {
            const std::string more = session.receive(20ms);
            outcome.replies += more;
            if (!more.empty()) quietSince = steady_clock::now();
            if (outcome.statuses().size() >= replies && steady_clock::now() - quietSince > 200ms) break;
        }
        outcome.ended = !session.open;
        return outcome;
    }

    // The saved names of these accounts, once the server has stopped.
    std::vector<std::string> namesOf(const std::vector<std::string>& logins) {
        server_.reset();
        GameServer saves({.dataDir = folder_.path(), .catalogueDir = catalogueFolder()});
        std::vector<std::string> names;
        for (const std::string& login : logins)
            saves.withPlayer(ownAccount(login, "secret123"),
                             [&](const Player& player) { names.push_back(player.name); });
        return names;
    }

    ScratchFolder folder_;
    HeldTurn turn_{kStart};
    std::optional<LocalServer> server_{
        std::in_place,
        ServerOptions{.dataDir = folder_.path(), .catalogueDir = catalogueFolder(), .clock = turn_.clock()}};
    SSL_CTX* tlsContext_ = SSL_CTX_new(TLS_client_method());
};

// A rule, and bytes that break it: made from the form of the request's own change and a whole request that
// a misreading would find in its body.
struct Rule {
    const char* name;
    std::function<std::string(const std::string& form, const std::string& hidden)> bytes;
    int status;
};

std::vector<Rule> rules() {
    using std::string;
    const auto sized = [](std::size_t size) { return fmt::format("Content-Length: {}\r\n", size); };
    return {
        {"Transfer-Encoding before Content-Length",
         [&](const string& form, const string& hidden) {
             return head("Transfer-Encoding: chunked\r\n" + sized(inChunks(form).size() + hidden.size())) +
                    inChunks(form) + hidden;
         },
         400},
        {"Content-Length before Transfer-Encoding",
         [&](const string& form, const string& hidden) {
             return head(sized(inChunks(form).size() + hidden.size()) + "Transfer-Encoding: chunked\r\n") +
                    inChunks(form) + hidden;
         },
         400},
        {"two lengths",
         [&](const string& form, const string& hidden) {
             return head(sized(form.size()) + sized(form.size() + hidden.size())) + form + hidden;
         },
         400},
        {"a list of lengths",
         [&](const string& form, const string& hidden) {
             return head(
                        fmt::format("Content-Length: {}, {}\r\n", form.size(), form.size() + hidden.size())) +
                    form + hidden;
         },
         400},
        {"the same length twice",
         [&](const string& form, const string&) {
             return head(sized(form.size()) + sized(form.size())) + form;
         },
         400},
        {"a length with a letter after it",
         [&](const string& form, const string& hidden) {
             return head(fmt::format("Content-Length: {}x\r\n", form.size())) + form + hidden;
         },
         400},
        {"a length with a sign",
         [&](const string& form, const string&) {
             return head(fmt::format("Content-Length: +{}\r\n", form.size())) + form;
         },
         400},
        {"a length past 64 bits",
         [&](const string& form, const string&) {
             return head("Content-Length: 99999999999999999999\r\n") + form;
         },
         413},
        {"a coding that is not chunked, alone",
         [&](const string& form, const string&) {
             return head("Transfer-Encoding: xchunked\r\n") + inChunks(form);
         },
         400},
        {"an unknown coding beside a length",
         [&](const string& form, const string& hidden) {
             return head("Transfer-Encoding: xchunked\r\n" + sized(form.size())) + form + hidden;
         },
         400},
        {"a list of codings",
         [&](const string& form, const string&) {
             return head("Transfer-Encoding: chunked, identity\r\n") + inChunks(form);
         },
         400},
        {"an unknown coding before chunked, on two lines",
         [&](const string& form, const string&) {
             return head("Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n") + inChunks(form);
         },
         501},
        {"chunked on two lines",
         [&](const string& form, const string&) {
             return head("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n") + inChunks(form);
         },
         400},
        {"chunks in HTTP/1.0",
         [&](const string& form, const string&) {
             return head("Transfer-Encoding: chunked\r\n", "HTTP/1.0") + inChunks(form);
         },
         400},
        {"whitespace before a colon",
         [&](const string& form, const string&) {
             return head(fmt::format("Content-Length : {}\r\n", form.size())) + form;
         },
         400},
        {"a folded field",
         [&](const string& form, const string&) {
             return head("Transfer-Encoding:\r\n chunked\r\n") + inChunks(form);
         },
         400},
        {"a field name that is not a token",
         [&](const string& form, const string&) {
             return head("X-Note(1): a\r\n" + sized(form.size())) + form;
         },
         400},
        {"a CR in a value",
         [&](const string& form, const string&) {
             return head("X-Note: a\rb\r\n" + sized(form.size())) + form;
         },
         400},
        {"a NUL in a value",
         [&](const string& form, const string&) {
             return head(string("X-Note: a\0b\r\n", 13) + sized(form.size())) + form;
         },
         400},
        {"bare LF line ends",
         [&](const string& form, const string& hidden) {
             return fmt::format(
                        "POST {} HTTP/1.1\nHost: 127.0.0.1\nContent-Type: "
                        "application/x-www-form-urlencoded\nContent-Length: {}\n\n",
                        kTarget, form.size() + hidden.size()) +
                    form + hidden;
         },
         400},
        {"one bare LF",
         [&](const string& form, const string&) { return head("X-Note: a\n" + sized(form.size())) + form; },
         400},
        {"no Host",
         [&](const string& form, const string&) {
             return fmt::format("POST {} HTTP/1.1\r\n{}{}\r\n", kTarget, kFormType, sized(form.size())) +
                    form;
         },
         400},
        {"two Hosts",
         [&](const string& form, const string&) {
             return head("Host: 127.0.0.1\r\n" + sized(form.size())) + form;
         },
         400},
        {"a Host that is no host",
         [&](const string& form, const string&) {
             return fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1/x\r\n{}{}\r\n", kTarget, kFormType,
                                sized(form.size())) +
                    form;
         },
         400},
        {"two spaces in the request line",
         [&](const string& form, const string&) {
             return fmt::format("POST  {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}{}\r\n", kTarget, kFormType,
                                sized(form.size())) +
                    form;
         },
         400},
        {"an unknown version",
         [&](const string& form, const string&) { return head(sized(form.size()), "HTTP/2.0") + form; }, 505},
        {"a request line past its bound",
         [&](const string& form, const string&) {
             return fmt::format("POST {}?{} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}{}\r\n", kTarget,
                                string(100'000, 'x'), kFormType, sized(form.size())) +
                    form;
         },
         414},
        {"a field line of 100 KB",
         [&](const string& form, const string&) {
             return head("X-Pad: " + string(100'000, 'x') + "\r\n" + sized(form.size())) + form;
         },
         431},
        {"a field line of 30 KB",
         [&](const string& form, const string&) {
             return head("X-Pad: " + string(30'000, 'x') + "\r\n" + sized(form.size())) + form;
         },
         431},
        {"10,000 fields",
         [&](const string& form, const string&) {
             return head(times("X-N: 1\r\n", 10'000) + sized(form.size())) + form;
         },
         431},
        {"a head past its bound",
         [&](const string& form, const string&) {
             return head(times("X-Pad: " + string(250, 'x') + "\r\n", 40) + sized(form.size())) + form;
         },
         431},
        {"whitespace after a chunk size",
         [&](const string& form, const string& hidden) {
             return chunkedHead() + fmt::format("{:x} \r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a chunk size past 64 bits",
         [&](const string& form, const string& hidden) {
             return chunkedHead() + fmt::format("1{:016x}\r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a bare CR in a chunk's line",
         [&](const string& form, const string& hidden) {
             return chunkedHead() + fmt::format("{:x};a\rb\r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a bare LF after a chunk size",
         [&](const string& form, const string& hidden) {
             return chunkedHead() + fmt::format("{:x}\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a trailer field that is no field",
         [&](const string& form, const string& hidden) {
             return chunkedHead() + inChunks(form, "0\r\nX-Sum(1): 1\r\n\r\n") + hidden;
         },
         400},
        {"compressed chunks",
         [&](const string& form, const string& hidden) {
             return chunkedHead("Content-Encoding: gzip\r\n") + inChunks(form) + hidden;
         },
         415},
    };
}

TEST_F(RequestHeadTest, AHeadThatBreaksARuleGetsOneRefusalAndItsConnectionEndsWithNothingOfItCarriedOut) {
    const std::vector<Rule> table = rules();
    std::vector<std::string> logins;
    for (std::size_t row = 0; row < table.size(); ++row) logins.push_back(fmt::format("rule{:02}", row));
    for (const std::string& login : logins) join(login);
    std::vector<Outcome> outcomes;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::string& login = logins[row];
        outcomes.push_back(exchange(
            table[row].bytes(nameChange(login, login + "a"), withLength(nameChange(login, login + "h")))));
    }
    const std::vector<std::string> names = namesOf(logins);
    for (std::size_t row = 0; row < table.size(); ++row) {
        const Rule& rule = table[row];
        const Outcome& outcome = outcomes[row];
        const std::string ran = whatRan(names[row], logins[row]);
        SCOPED_TRACE(fmt::format("{}: {}", rule.name, describe(outcome, ran)));
        RecordProperty(rule.name, describe(outcome, ran));
        EXPECT_THAT(outcome.statuses(), testing::ElementsAre(rule.status));
        EXPECT_TRUE(outcome.asksToClose());
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(names[row], "");
    }
}

// The framings that HTTP allows and the game's client does not use, each served once.
TEST_F(RequestHeadTest, EveryWellFormedFramingIsServedOnce) {
    using std::string;
    const struct {
        const char* name;
        std::function<string(const string& form)> bytes;
        bool ends = false;  // the connection, after its reply
    } framings[] = {
        {"a length", [](const string& form) { return withLength(form); }},
        {"chunks with extensions, upper-case and zero-padded sizes",
         [](const string& form) {
             const string half = form.substr(0, 20);
             return chunkedHead() +
                    fmt::format("00{:X} ; name = \"a \\\" b\"\r\n{}\r\n{:04X};last\r\n{}\r\n0\r\n\r\n",
                                half.size(), half, form.size() - half.size(), form.substr(20));
         }},
        {"a trailer",
         [](const string& form) { return chunkedHead() + inChunks(form, "0\r\nX-Sum: 1\r\n\r\n"); }},
        {"Expect: 100-continue",
         [](const string& form) {
             return head(fmt::format("Expect: 100-continue\r\nContent-Length: {}\r\n", form.size())) + form;
         }},
        {"HTTP/1.0 without Host",
         [](const string& form) {
             return fmt::format("POST {} HTTP/1.0\r\n{}Content-Length: {}\r\n\r\n{}", kTarget, kFormType,
                                form.size(), form);
         },
         true},
        {"an empty Host, and names in lower case",
         [](const string& form) {
             return fmt::format("POST {} HTTP/1.1\r\nhost:\r\n{}content-length:{}\r\n\r\n{}", kTarget,
                                kFormType, form.size(), form);
         }},
        {"an empty line before the request", [](const string& form) { return "\r\n" + withLength(form); }},
    };
    std::vector<std::string> logins;
    for (std::size_t row = 0; row < std::size(framings); ++row)
        logins.push_back(fmt::format("framing{:02}", row));
    for (const std::string& login : logins) join(login);
    std::vector<Outcome> outcomes;
    for (std::size_t row = 0; row < std::size(framings); ++row)
        outcomes.push_back(exchange(framings[row].bytes(nameChange(logins[row], logins[row] + "a"))));
    const std::vector<std::string> names = namesOf(logins);
    for (std::size_t row = 0; row < std::size(framings); ++row) {
        const Outcome& outcome = outcomes[row];
        const std::string ran = whatRan(names[row], logins[row]);
        SCOPED_TRACE(fmt::format("{}: {}", framings[row].name, describe(outcome, ran)));
        RecordProperty(framings[row].name, describe(outcome, ran));
        EXPECT_THAT(outcome.statuses(), testing::ElementsAre(200));
        EXPECT_THAT(outcome.replies, HasSubstr(std::to_string(kNameChanged)));
        EXPECT_EQ(outcome.ended, framings[row].ends);
        EXPECT_EQ(names[row], logins[row] + "a");
    }
}

// Two, three and ten requests in one TLS record, and one request split at each of its bytes.
TEST_F(RequestHeadTest, RequestsThatShareARecordOrAreSplitAnywhereAreEachServedOnce) {
    join("pipelined");
    for (const std::size_t count : {2, 3, 10}) {
        SCOPED_TRACE(count);
        std::string requests;
        for (std::size_t request = 0; request < count; ++request)
            requests += withLength(nameChange("pipelined", fmt::format("p{}n{}", count, request)));
        const Outcome outcome = exchange(requests, count);
        RecordProperty(fmt::format("{} requests in one record", count), describe(outcome, ""));
        EXPECT_EQ(outcome.statuses(), std::vector<int>(count, 200));
        EXPECT_EQ(countOf(outcome.replies, std::to_string(kNameChanged)), count);
        EXPECT_FALSE(outcome.ended);
    }
    join("split");
    const std::string whole = withLength(nameChange("split", "splitb"));
    for (std::size_t at = 1; at < whole.size(); ++at) {
        SCOPED_TRACE(at);
        // Each changes the name from what the last set, or it would be refused as the same.
        const std::string request = withLength(nameChange("split", at % 2 ? "splita" : "splitb"));
        TlsSession session(tlsContext_, server_->port());
        session.send(std::string_view(request).substr(0, at));
        session.send(std::string_view(request).substr(at));
        std::string reply;
        for (const auto end = steady_clock::now() + 2s;
             session.open && steady_clock::now() < end && countOf(reply, "}}") == 0;)
            reply += session.receive(10ms);
        ASSERT_THAT(reply, testing::StartsWith("HTTP/1.1 200"));
        EXPECT_EQ(countOf(reply, "HTTP/1.1 "), 1U);
        EXPECT_THAT(reply, HasSubstr(std::to_string(kNameChanged)));
    }
}

// Counts the times that SIGPIPE is raised on a thread other than the test's, for as long as it lives: a
// server's write into a socket that has been shut down raises it.
class PipeCounter {
public:
    PipeCounter() {
        testThread = pthread_self();
        raised = 0;
        struct sigaction counting {};
        counting.sa_handler = count;
        sigaction(SIGPIPE, &counting, &before_);
    }
    PipeCounter(const PipeCounter&) = delete;
    PipeCounter& operator=(const PipeCounter&) = delete;
    ~PipeCounter() { sigaction(SIGPIPE, &before_, nullptr); }

    static int onServerThreads() { return raised; }

private:
    static void count(int) {
        if (!pthread_equal(pthread_self(), testThread)) ++raised;
    }

    static inline std::atomic<int> raised = 0;
    static inline pthread_t testThread{};
    struct sigaction before_ {};
};

// Runs `last` when it goes.
class AtEnd {
public:
    explicit AtEnd(std::function<void()> last) : last_(std::move(last)) {}
    AtEnd(const AtEnd&) = delete;
    AtEnd& operator=(const AtEnd&) = delete;
    ~AtEnd() { last_(); }

private:
    std::function<void()> last_;
};

// A request that the stop finds waiting for its turn is refused with 503, and its connection ends with it:
// no Keep-Alive; and nothing, not even a close_notify, is written once Connections has shut a socket down.
TEST_F(RequestHeadTest, AReplyWhileTheServerStopsAsksToCloseAndNothingIsWrittenIntoAShutSocket) {
    join("holder");
    join("waiter");
    const PipeCounter pipes;
    std::jthread stop;
    // However the test ends, the held request goes on, and so the stop can end.
    const AtEnd letGo([this] { turn_.letGo(); });
    turn_.holdNext();
    TlsSession holder(tlsContext_, server_->port());
    holder.send(withLength(nameChange("holder", "holdera")));
    ASSERT_TRUE(turn_.waitUntilHeld());
    // The holder keeps the game's lock while its clock is held, and the waiter waits for it once its request
    // has come whole, which it has once it outlives the time that a request has to come, 2 s.
    TlsSession waiter(tlsContext_, server_->port());
    waiter.send(withLength(nameChange("waiter", "waitera")));
    std::string waiterReply = waiter.receive(2500ms);
    ASSERT_TRUE(waiter.open) << "the waiter's request was not taken whole in time";
    // A head that keeps coming is cut off only by the stop, which closes the game first, within that time.
    TlsSession slow(tlsContext_, server_->port());
    slow.send("POST / HTTP/1.1\r\nX-Slow: ");
    const auto slowStart = steady_clock::now();
    stop = std::jthread([this] { server_.reset(); });
    while (slow.open && steady_clock::now() - slowStart < 1500ms) {
        slow.send("x");
        slow.receive(20ms);
    }
    ASSERT_FALSE(slow.open) << "the stop did not begin in time";
    turn_.letGo();
    const std::string holderReply = holder.receive(1s);
    waiterReply += waiter.receive(1s);
    stop.join();

    EXPECT_THAT(holderReply, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(waiterReply, testing::StartsWith("HTTP/1.1 503"));
    EXPECT_THAT(waiterReply, HasSubstr("\r\nConnection: close\r\n"));
    EXPECT_THAT(waiterReply, Not(HasSubstr("Keep-Alive")));
    EXPECT_EQ(PipeCounter::onServerThreads(), 0);
    EXPECT_EQ(namesOf({"holder", "waiter"}), (std::vector<std::string>{"holdera", ""}));
}

TEST(LocalServerSignalsTest, TheServerIgnoresSigpipeItselfOnceItStarts) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    struct sigaction before {};
    sigaction(SIGPIPE, &plain, &before);
    ScratchFolder folder;
    {
        const LocalServer server({.dataDir = folder.path(), .catalogueDir = catalogueFolder()});
        struct sigaction now {};
        sigaction(SIGPIPE, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
    }
    sigaction(SIGPIPE, &before, nullptr);
}

// The rules that are syntax alone, on the checker itself: the status of the refusal of each head, or 0 for
// one that passes. A head that has not ended is -1.
int verdictOf(std::string_view bytes) {
    RequestHead head;
    head.take(bytes);
    return head.passed() ? 0 : head.refusal() != 0 ? head.refusal() : -1;
}

TEST(RequestHeadCheckTest, EachRuleOfTheSyntaxHasItsVerdict) {
    const struct {
        std::string_view head;
        int verdict;
    } heads[] = {
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: a\r\n", -1},
        {"\r\n\r\nGET / HTTP/1.0\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: [::1]:8443\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: [::1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a:b\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a%zz\r\n\r\n", 400},
        {"GET /a%2Fb?c=d&e HTTP/1.1\r\nHost: a\r\n\r\n", 0},
        {"GET /a#b HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET /a\"b HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET http://a/b HTTP/1.1\r\nHost: a\r\n\r\n", 0},
        {"GET a/b HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"OPTIONS * HTTP/1.1\r\nHost: a\r\n\r\n", 0},
        {"GET * HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"CONNECT a:443 HTTP/1.1\r\nHost: a\r\n\r\n", 0},
        {"G(T / HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"FETCH / HTTP/1.1\r\nHost: a\r\n\r\n", 501},
        {"GET / HTTP/1.1 \r\nHost: a\r\n\r\n", 400},
        {"GET\t/ HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET / http/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET / HTTP/1.10\r\nHost: a\r\n\r\n", 400},
        {"GET / HTTP/1.2\r\nHost: a\r\n\r\n", 505},
        {"GET / HTTP/1.1\r\n Host: a\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nX-A: \t v \t\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: a\r\nX-A: caf\xc3\xa9\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: a\r\nX-A: \x7f\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nX-A: a\x01\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\n: a\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nX-A\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\n\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nContent-Length: 0012\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: a\r\nContent-Length: 18446744073709551615\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: a\r\nContent-Length: 18446744073709551616\r\n\r\n", 413},
        {"GET / HTTP/1.1\r\nHost: a\r\nContent-Length: -1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nContent-Length:\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nTRANSFER-ENCODING: Chunked\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked;a=1\r\n\r\n", 400},
        // Chunked must be the final coding, and only once; one before it that is not known is not implemented.
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: gzip\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: GZIP;level=1 ,Chunked\r\n\r\n", 501},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked, chunked\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: g(z, chunked\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: , chunked\r\n\r\n", 400},
        // An absolute-form target's authority is held to Host's rules; Expect knows only 100-continue.
        {"GET https://a:1/b HTTP/1.1\r\nHost: a\r\n\r\n", 0},
        {"GET https:///b HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET http://u@a/b HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET http://a:b/ HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nExpect: 100-CONTINUE\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: a\r\nExpect: 200-ok\r\n\r\n", 417},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding:\r\n\r\n", 400},
        // The same field twice in another case, and an empty member of a list.
        {"GET / HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\ncontent-length: 5\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nhOST: a\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked,\r\n\r\n", 400},
    };
    for (const auto& [text, verdict] : heads) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(verdictOf(text), verdict);
    }
}

TEST(RequestHeadCheckTest, EachBoundIsTakenWholeAndRefusedPastIt) {
    const auto line = [](std::size_t size) { return "X-A: " + std::string(size - 5, 'a') + "\r\n"; };
    // "GET /", " HTTP/1.1" and the target.
    const std::string target(kLongestRequestLine - 14, 'a');
    EXPECT_EQ(verdictOf("GET /" + target + " HTTP/1.1\r\nHost: a\r\n\r\n"), 0);
    EXPECT_EQ(verdictOf("GET /" + target + "a HTTP/1.1\r\nHost: a\r\n\r\n"), 414);
    EXPECT_EQ(verdictOf("GET / HTTP/1.1\r\nHost: a\r\n" + line(kLongestFieldLine) + "\r\n"), 0);
    EXPECT_EQ(verdictOf("GET / HTTP/1.1\r\nHost: a\r\n" + line(kLongestFieldLine + 1) + "\r\n"), 431);
    EXPECT_EQ(verdictOf("GET / HTTP/1.1\r\nHost: a\r\n" + times("X-A: a\r\n", kMostFields - 1) + "\r\n"), 0);
    EXPECT_EQ(verdictOf("GET / HTTP/1.1\r\nHost: a\r\n" + times("X-A: a\r\n", kMostFields) + "\r\n"), 431);
    // The start, lines of 1000 bytes with their CRLF, a last line to the bound and the empty line.
    const std::string start = "GET / HTTP/1.1\r\nHost: a\r\n";
    const std::string filler = times(line(998), 8);
    const std::string last = line(kLongestHead - start.size() - filler.size() - 2 - 2);
    EXPECT_EQ(verdictOf(start + filler + last + "\r\n"), 0);
    EXPECT_EQ(verdictOf(start + filler + "a" + last + "\r\n"), 431);
    // A refusal takes nothing past the byte that broke the rule.
    RequestHead head;
    EXPECT_EQ(head.take("GET / HTTP/1.1\nHost: a\r\n\r\n"), 15U);
    EXPECT_EQ(head.refusal(), 400);
}

}  // namespace
}  // namespace sixfold::server
