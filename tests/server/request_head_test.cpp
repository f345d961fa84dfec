// Every rule of a request's head and framing, broken as a hostile client would over a real connection, and
// the framings that HTTP allows, each sent with every method to a target inside the game's route and one
// outside it. Each case has an account of its own: the request hidden in its body gives that account one
// name, and the request pipelined after it another, so that the saved record shows what ran.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include "server/local_server.h"
#include "server/request_head.h"
#include "tests/server/fixture.h"
#include "tests/server/held_turn.h"
#include "tests/server/tls_session.h"
#include "tests/server/wire.h"

namespace sixfold::server {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kTarget = kNameChangeTarget;
constexpr std::string_view kElsewhere = "/elsewhere";
constexpr const char* kMethods[] = {"GET", "HEAD", "OPTIONS", "TRACE", "POST", "PUT", "DELETE"};

// A request line's method and target.
struct Start {
    std::string method;
    std::string target;

    bool inRoute() const { return target == kTarget; }
    // Short, as the names made from it must be.
    std::string tag() const { return method.substr(0, 3) + (inRoute() ? "i" : "o"); }
};

// Every method, to each target.
std::vector<Start> starts() {
    std::vector<Start> all;
    for (const char* method : kMethods) {
        for (const std::string_view target : {kTarget, kElsewhere})
            all.push_back({method, std::string(target)});
    }
    return all;
}

// A head with the fields that every request of the game's client has, and `fields`.
std::string head(const Start& at, std::string_view fields, std::string_view version = "HTTP/1.1") {
    return fmt::format("{} {} {}\r\nHost: 127.0.0.1\r\n{}{}\r\n", at.method, at.target, version, kFormType,
                       fields);
}

std::string head(std::string_view fields, std::string_view version = "HTTP/1.1") {
    return head({"POST", std::string(kTarget)}, fields, version);
}

std::string withLength(const std::string& body) {
    return head(fmt::format("Content-Length: {}\r\n", body.size())) + body;
}

std::string inChunks(std::string_view body, std::string_view end = "0\r\n\r\n") {
    return fmt::format("{:x}\r\n{}\r\n{}", body.size(), body, end);
}

std::string chunkedHead(const Start& at, std::string_view more = "") {
    return head(at, fmt::format("{}Transfer-Encoding: chunked\r\n", more));
}

std::string times(std::string_view text, std::size_t count) {
    std::string repeated;
    for (std::size_t time = 0; time < count; ++time) repeated += text;
    return repeated;
}

// What ran, as the record shows it: the name that `login`'s account ends with.
std::string whatRan(const std::string& name, const std::string& login) {
    if (name.empty()) return "nothing ran";
    if (name == login + "h") return "THE HIDDEN REQUEST RAN";
    if (name == login + "p") return "the pipelined request ran";
    return "the request ran";
}

// A request hidden in another's body. Its form names the name first: should the body that hides it be read as
// a form itself, the name's field is lost in what comes before it, and no name is changed.
std::string hiddenChange(const std::string& login) {
    const std::string form = fmt::format("name={}h&lType=1&pId={}&vType=0", login, login);
    return head(fmt::format("Content-Length: {}\r\n", form.size())) + form;
}

// The request pipelined after one case: the connection's last, if it is read at all.
std::string pipelinedChange(const std::string& login) {
    return nameChangeRequest(login, login + "p", "Connection: close\r\n");
}

// A rule, and bytes that break it: made from the form of the request's own change and a whole request that
// a misreading would find in its body.
struct Rule {
    const char* name;
    std::function<std::string(const Start& at, const std::string& form, const std::string& hidden)> bytes;
    int status;
};

std::vector<Rule> refusals() {
    using std::string;
    const auto sized = [](std::size_t size) { return fmt::format("Content-Length: {}\r\n", size); };
    return {
        {"Transfer-Encoding before Content-Length",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at,
                         "Transfer-Encoding: chunked\r\n" + sized(inChunks(form).size() + hidden.size())) +
                    inChunks(form) + hidden;
         },
         400},
        {"Content-Length before Transfer-Encoding",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at,
                         sized(inChunks(form).size() + hidden.size()) + "Transfer-Encoding: chunked\r\n") +
                    inChunks(form) + hidden;
         },
         400},
        {"two lengths",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, sized(form.size()) + sized(form.size() + hidden.size())) + form + hidden;
         },
         400},
        {"a list of lengths",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, fmt::format("Content-Length: {}, {}\r\n", form.size(),
                                         form.size() + hidden.size())) +
                    form + hidden;
         },
         400},
        {"the same length twice",
         [&](const Start& at, const string& form, const string&) {
             return head(at, sized(form.size()) + sized(form.size())) + form;
         },
         400},
        {"a length with a letter after it",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, fmt::format("Content-Length: {}x\r\n", form.size())) + form + hidden;
         },
         400},
        {"a length with a sign",
         [&](const Start& at, const string& form, const string&) {
             return head(at, fmt::format("Content-Length: +{}\r\n", form.size())) + form;
         },
         400},
        {"a length past 64 bits",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Content-Length: 99999999999999999999\r\n") + form;
         },
         413},
        {"a coding that is not chunked, alone",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: xchunked\r\n") + inChunks(form);
         },
         400},
        {"an unknown coding beside a length",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, "Transfer-Encoding: xchunked\r\n" + sized(form.size())) + form + hidden;
         },
         400},
        {"a list of codings",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: chunked, identity\r\n") + inChunks(form);
         },
         400},
        {"an unknown coding before chunked, on two lines",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n") + inChunks(form);
         },
         501},
        {"chunked on two lines",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n") + inChunks(form);
         },
         400},
        {"chunks in HTTP/1.0",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: chunked\r\n", "HTTP/1.0") + inChunks(form);
         },
         400},
        {"whitespace before a colon",
         [&](const Start& at, const string& form, const string&) {
             return head(at, fmt::format("Content-Length : {}\r\n", form.size())) + form;
         },
         400},
        {"a folded field",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding:\r\n chunked\r\n") + inChunks(form);
         },
         400},
        {"a field name that is not a token",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Note(1): a\r\n" + sized(form.size())) + form;
         },
         400},
        {"a CR in a value",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Note: a\rb\r\n" + sized(form.size())) + form;
         },
         400},
        {"a NUL in a value",
         [&](const Start& at, const string& form, const string&) {
             return head(at, string("X-Note: a\0b\r\n", 13) + sized(form.size())) + form;
         },
         400},
        {"bare LF line ends",
         [&](const Start& at, const string& form, const string& hidden) {
             return fmt::format(
                        "{} {} HTTP/1.1\nHost: 127.0.0.1\nContent-Type: "
                        "application/x-www-form-urlencoded\nContent-Length: {}\n\n",
                        at.method, at.target, form.size() + hidden.size()) +
                    form + hidden;
         },
         400},
        {"one bare LF",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Note: a\n" + sized(form.size())) + form;
         },
         400},
        {"no Host",
         [&](const Start& at, const string& form, const string&) {
             return fmt::format("{} {} HTTP/1.1\r\n{}{}\r\n", at.method, at.target, kFormType,
                                sized(form.size())) +
                    form;
         },
         400},
        {"two Hosts",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Host: 127.0.0.1\r\n" + sized(form.size())) + form;
         },
         400},
        {"a Host that is no host",
         [&](const Start& at, const string& form, const string&) {
             return fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1/x\r\n{}{}\r\n", at.method, at.target,
                                kFormType, sized(form.size())) +
                    form;
         },
         400},
        {"two spaces in the request line",
         [&](const Start& at, const string& form, const string&) {
             return fmt::format("{}  {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}{}\r\n", at.method, at.target,
                                kFormType, sized(form.size())) +
                    form;
         },
         400},
        {"an unknown version",
         [&](const Start& at, const string& form, const string&) {
             return head(at, sized(form.size()), "HTTP/2.0") + form;
         },
         505},
        {"a request line past its bound",
         [&](const Start& at, const string& form, const string&) {
             return fmt::format("{} {}?{} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}{}\r\n", at.method, at.target,
                                string(100'000, 'x'), kFormType, sized(form.size())) +
                    form;
         },
         414},
        {"a field line of 100 KB",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Pad: " + string(100'000, 'x') + "\r\n" + sized(form.size())) + form;
         },
         431},
        {"a field line of 30 KB",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Pad: " + string(30'000, 'x') + "\r\n" + sized(form.size())) + form;
         },
         431},
        {"10,000 fields",
         [&](const Start& at, const string& form, const string&) {
             return head(at, times("X-N: 1\r\n", 10'000) + sized(form.size())) + form;
         },
         431},
        {"a head past its bound",
         [&](const Start& at, const string& form, const string&) {
             return head(at, times("X-Pad: " + string(250, 'x') + "\r\n", 40) + sized(form.size())) + form;
         },
         431},
        {"whitespace after a chunk size",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("{:x} \r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a chunk size past 64 bits",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("1{:016x}\r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a bare CR in a chunk's line",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("{:x};a\rb\r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a bare LF after a chunk size",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("{:x}\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a trailer field that is no field",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + inChunks(form, "0\r\nX-Sum(1): 1\r\n\r\n") + hidden;
         },
         400},
        {"a chunk longer than its size",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("3\r\n{}X\r\n0\r\n\r\n", form.substr(0, 3)) + hidden;
         },
         400},
        {"an expectation other than 100-continue",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, "Expect: 100-continue, x-more\r\n" + sized(form.size())) + form + hidden;
         },
         417},
        {"compressed chunks",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at, "Content-Encoding: gzip\r\n") + inChunks(form) + hidden;
         },
         415},
    };
}

// Bytes split into one to three pieces at random places, each sent on its own.
std::vector<std::string> pieces(const std::string& bytes, std::mt19937& random) {
    std::vector<std::size_t> cuts{0, bytes.size()};
    for (std::size_t cut = std::uniform_int_distribution<std::size_t>(0, 2)(random); cut > 0; --cut)
        cuts.push_back(std::uniform_int_distribution<std::size_t>(1, bytes.size() - 1)(random));
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::string> sent;
    for (std::size_t at = 1; at < cuts.size(); ++at)
        sent.push_back(bytes.substr(cuts[at - 1], cuts[at] - cuts[at - 1]));
    return sent;
}

// `data` in chunks of random sizes, their sizes in either case and with leading zeros, some with extensions.
std::string randomChunks(std::string_view data, std::mt19937& random, std::string_view trailer = "") {
    constexpr const char* kExtensions[] = {"", ";a", ";a=b", " ; n = \"q \\\" r\""};
    std::string chunks;
    while (!data.empty()) {
        const std::size_t size = std::uniform_int_distribution<std::size_t>(1, data.size())(random);
        const std::string digits = random() % 2 ? fmt::format("{:x}", size) : fmt::format("{:X}", size);
        chunks += fmt::format("{}{}{}\r\n{}\r\n", std::string(random() % 3, '0'), digits,
                              kExtensions[random() % std::size(kExtensions)], data.substr(0, size));
        data.remove_prefix(size);
    }
    return chunks + "0\r\n" + std::string(trailer) + "\r\n";
}

// A framing that HTTP allows, with a request hidden in its body where it has one.
struct BodyFraming {
    const char* name;
    std::function<std::string(const Start& at, const std::string& hidden, std::mt19937& random)> bytes;
    bool keepsOpen = true;  // the connection, after the reply
    bool hasBody = true;
};

std::vector<BodyFraming> framings() {
    using std::string;
    const auto sized = [](const string& body) { return fmt::format("Content-Length: {}\r\n", body.size()); };
    return {
        {"a length", [&](const Start& at, const string& hidden,
                         std::mt19937&) { return head(at, sized(hidden)) + hidden; }},
        {"chunks", [](const Start& at, const string& hidden,
                      std::mt19937& random) { return chunkedHead(at) + randomChunks(hidden, random); }},
        {"chunks and a trailer",
         [](const Start& at, const string& hidden, std::mt19937& random) {
             return chunkedHead(at, "Trailer: X-Sum\r\n") + randomChunks(hidden, random, "X-Sum: 1\r\n");
         }},
        {"chunks whose data begins with an empty line",
         [](const Start& at, const string& hidden, std::mt19937& random) {
             return chunkedHead(at) + randomChunks("\r\n" + hidden, random);
         }},
        {"Expect: 100-continue and a length",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Expect: 100-Continue\r\n" + sized(hidden)) + hidden;
         }},
        {"a length and Connection: keep-alive",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: keep-alive\r\n" + sized(hidden)) + hidden;
         }},
        {"a length and Connection options on two lines, close in the second",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: x-option\r\nconnection: CLOSE\r\n" + sized(hidden)) + hidden;
         },
         false},
        {"a length and an option that is not close",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: closed, x-close\r\n" + sized(hidden)) + hidden;
         }},
        {"a length and Connection: Close in a list",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: keep-alive, Close\r\n" + sized(hidden)) + hidden;
         },
         false},
        {"HTTP/1.0 and a length",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, sized(hidden), "HTTP/1.0") + hidden;
         },
         false},
        {"HTTP/1.0, Keep-Alive and a length",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: Keep-Alive\r\n" + sized(hidden), "HTTP/1.0") + hidden;
         }},
        {"no framing: no body", [](const Start& at, const string&, std::mt19937&) { return head(at, ""); },
         true, false},
    };
}

// A case of the product: its name, its account, what is sent, and what should come of it.
struct Case {
    std::string name;
    std::string login;
    std::vector<std::string> sent;
    std::vector<int> statuses;
    bool pipelinedRuns = false;
};

class RequestHeadTest : public WireTest {
protected:
    // Sends every case, and checks what came of each: the replies, the hang-up, and the names saved.
    void expectOutcomes(const std::vector<Case>& cases) {
        for (const Case& each : cases) join(each.login);
        std::vector<std::vector<std::string>> inputs;
        std::vector<std::string> logins;
        inputs.reserve(cases.size());
        logins.reserve(cases.size());
        for (const Case& each : cases) {
            inputs.push_back(each.sent);
            logins.push_back(each.login);
        }
        const std::vector<Outcome> outcomes = exchange(inputs);
        const std::vector<std::string> names = namesOf(logins);
        for (std::size_t at = 0; at < cases.size(); ++at) {
            const Case& each = cases[at];
            const Outcome& outcome = outcomes[at];
            const std::size_t changes = countOf(outcome.replies, std::to_string(kNameChanged));
            SCOPED_TRACE(fmt::format(
                "{}: {}; {}; {}", each.name, outcome.describe(), whatRan(names[at], each.login),
                changes > (each.pipelinedRuns ? 1 : 0) ? "THE HIDDEN REQUEST RAN" : "none hidden ran"));
            EXPECT_EQ(outcome.statuses(), each.statuses);
            EXPECT_TRUE(outcome.ended);
            EXPECT_TRUE(outcome.notified);
            EXPECT_EQ(changes, each.pipelinedRuns ? 1U : 0U);
            EXPECT_EQ(names[at], each.pipelinedRuns ? each.login + "p" : "");
            if (!each.pipelinedRuns) {
                EXPECT_TRUE(outcome.asksToClose());
            }
        }
    }
};

TEST_F(RequestHeadTest, AHeadOrBodyThatBreaksARuleGetsOneRefusalWhateverItsMethodAndTarget) {
    const std::vector<Rule> table = refusals();
    std::vector<Case> cases;
    for (std::size_t row = 0; row < table.size(); ++row) {
        for (const Start& at : starts()) {
            const std::string login = fmt::format("r{:02}{}", row, at.tag());
            cases.push_back(
                {.name = fmt::format("{}, {} {}", table[row].name, at.method, at.target),
                 .login = login,
                 .sent = {table[row].bytes(at, nameChange(login, login + "a"), hiddenChange(login)) +
                          pipelinedChange(login)},
                 .statuses = {table[row].status}});
        }
    }
    expectOutcomes(cases);
}

// Whatever the method and the target, the body is read as the head frames it, and never as a request.
TEST_F(RequestHeadTest, EveryBodyIsReadAsItsHeadFramesItWhateverItsMethodAndTarget) {
    std::mt19937 random(34);
    std::vector<Case> cases;
    const std::vector<BodyFraming> table = framings();
    for (std::size_t row = 0; row < table.size(); ++row) {
        const BodyFraming& framing = table[row];
        for (const Start& at : starts()) {
            const std::string login = fmt::format("f{:02}{}", row, at.tag());
            const bool isPost = at.method == "POST";
            // The game's files take a POST, and one with a body that it frames: 411 ends the connection.
            const int status = !at.inRoute() ? 404 : !isPost ? 405 : framing.hasBody ? 200 : 411;
            const bool keepsOpen = framing.keepsOpen && status != 411;
            std::vector<int> statuses{status};
            if (keepsOpen) statuses.push_back(200);
            cases.push_back(
                {.name = fmt::format("{}, {} {}", framing.name, at.method, at.target),
                 .login = login,
                 .sent =
                     pieces(framing.bytes(at, hiddenChange(login), random) + pipelinedChange(login), random),
                 .statuses = statuses,
                 .pipelinedRuns = keepsOpen});
        }
    }
    expectOutcomes(cases);
}

// The framings that HTTP allows and the game's client does not use, each served once.
TEST_F(RequestHeadTest, EveryWellFormedFramingIsServedOnce) {
    using std::string;
    const Start post{"POST", string(kTarget)};
    const struct {
        const char* name;
        std::function<string(const string& form)> bytes;
        bool ends = false;  // the connection, after its reply
    } framings[] = {
        {"a length", [](const string& form) { return withLength(form); }},
        {"chunks with extensions, upper-case and zero-padded sizes",
         [&](const string& form) {
             const string half = form.substr(0, 20);
             return chunkedHead(post) +
                    fmt::format("00{:X} ; name = \"a \\\" b\"\r\n{}\r\n{:04X};last\r\n{}\r\n0\r\n\r\n",
                                half.size(), half, form.size() - half.size(), form.substr(20));
         }},
        {"a trailer",
         [&](const string& form) { return chunkedHead(post) + inChunks(form, "0\r\nX-Sum: 1\r\n\r\n"); }},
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
        {"an absolute-form target",
         [&](const string& form) {
             return fmt::format(
                 "POST https://127.0.0.1:{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}Content-Length: "
                 "{}\r\n\r\n{}",
                 server_->port(), kTarget, kFormType, form.size(), form);
         }},
        {"a Range, which does not apply to the reply",
         [](const string& form) {
             return head(fmt::format("Range: bytes=9999-\r\nContent-Length: {}\r\n", form.size())) + form;
         }},
    };
    std::vector<std::string> logins;
    for (std::size_t row = 0; row < std::size(framings); ++row)
        logins.push_back(fmt::format("framing{:02}", row));
    for (const std::string& login : logins) join(login);
    std::vector<std::vector<std::string>> inputs;
    for (std::size_t row = 0; row < std::size(framings); ++row)
        inputs.push_back({framings[row].bytes(nameChange(logins[row], logins[row] + "a"))});
    const std::vector<Outcome> outcomes = exchange(inputs, 1);
    const std::vector<std::string> names = namesOf(logins);
    for (std::size_t row = 0; row < std::size(framings); ++row) {
        const Outcome& outcome = outcomes[row];
        SCOPED_TRACE(fmt::format("{}: {}; {}", framings[row].name, outcome.describe(),
                                 whatRan(names[row], logins[row])));
        EXPECT_THAT(outcome.statuses(), testing::ElementsAre(200));
        EXPECT_THAT(outcome.replies, HasSubstr(std::to_string(kNameChanged)));
        // The whole reply, as its length says.
        const std::size_t bodyStart =
            outcome.replies.find("\r\n\r\n", outcome.replies.rfind("HTTP/1.1 ")) + 4;
        EXPECT_THAT(outcome.replies,
                    HasSubstr(fmt::format("Content-Length: {}\r\n", outcome.replies.size() - bodyStart)));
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
            requests += nameChangeRequest("pipelined", fmt::format("p{}n{}", count, request));
        const Outcome outcome = exchange({{requests}}, count)[0];
        EXPECT_EQ(outcome.statuses(), std::vector<int>(count, 200));
        EXPECT_EQ(countOf(outcome.replies, std::to_string(kNameChanged)), count);
        EXPECT_FALSE(outcome.ended);
    }
    join("split");
    const std::string whole = nameChangeRequest("split", "splitb");
    std::vector<std::vector<std::string>> inputs;
    for (std::size_t at = 1; at < whole.size(); ++at) {
        // Each changes the name from what the last set, or it would be refused as the same.
        const std::string request =
            nameChangeRequest("split", at % 2 ? "splita" : "splitb", "Connection: close\r\n");
        inputs.push_back({request.substr(0, at), request.substr(at)});
    }
    const std::vector<Outcome> outcomes = exchange(inputs);
    for (std::size_t at = 0; at < outcomes.size(); ++at) {
        SCOPED_TRACE(at + 1);
        ASSERT_THAT(outcomes[at].replies, testing::StartsWith("HTTP/1.1 200"));
        EXPECT_EQ(countOf(outcomes[at].replies, "HTTP/1.1 "), 1U);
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
    // Written once the stop had begun, however late: the connection's last.
    EXPECT_THAT(holderReply, HasSubstr("\r\nConnection: close\r\n"));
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
        // Chunked must be the final coding, and only once; one before it that is not known is not
        // implemented.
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

TEST(RequestHeadCheckTest, AHeadThatPassesTellsItsPathFramingAndWhetherTheConnectionStaysOpen) {
    const struct {
        std::string_view head;
        std::string_view path;
        Framing framing;
        bool keepsOpen;
        bool expectsContinue = false;
    } heads[] = {
        {"POST /a/b.php?c=d HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\n", "/a/b.php", Framing::kLength,
         true},
        {"POST https://127.0.0.1:8443/a/b.php?c HTTP/1.1\r\nHost: x\r\n\r\n", "/a/b.php", Framing::kNone,
         true},
        {"GET HTTP://a?c HTTP/1.1\r\nHost: a\r\n\r\n", "/", Framing::kNone, true},
        {"GET ftp://a/b HTTP/1.1\r\nHost: a\r\n\r\n", "", Framing::kNone, true},
        {"OPTIONS * HTTP/1.1\r\nHost: a\r\n\r\n", "", Framing::kNone, true},
        {"GET / HTTP/1.1\r\nHost: a\r\nConnection: Close\r\n\r\n", "/", Framing::kNone, false},
        {"GET / HTTP/1.1\r\nHost: a\r\nConnection: keep-alive,x, close \r\n\r\n", "/", Framing::kNone, false},
        {"GET / HTTP/1.1\r\nHost: a\r\nConnection: x\r\nConnection: ,close\r\n\r\n", "/", Framing::kNone,
         false},
        {"GET / HTTP/1.1\r\nHost: a\r\nConnection: closed, x-close\r\n\r\n", "/", Framing::kNone, true},
        {"GET / HTTP/1.0\r\n\r\n", "/", Framing::kNone, false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", "/", Framing::kNone, true},
        {"GET / HTTP/1.0\r\nConnection: keep-alive, close\r\n\r\n", "/", Framing::kNone, false},
        {"PUT / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: Chunked\r\nExpect: 100-Continue\r\n\r\n", "/",
         Framing::kChunked, true, true},
        {"PUT / HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\nexpect: 100-CONTINUE\r\n\r\n", "/",
         Framing::kLength, true, true},
        {"PUT / HTTP/1.0\r\nContent-Length: 1\r\nExpect: 100-continue\r\n\r\n", "/", Framing::kLength, false},
    };
    for (const auto& expected : heads) {
        SCOPED_TRACE(testing::PrintToString(std::string(expected.head)));
        RequestHead head;
        head.take(expected.head);
        ASSERT_TRUE(head.passed());
        EXPECT_EQ(head.path(), expected.path);
        EXPECT_EQ(head.framing(), expected.framing);
        EXPECT_EQ(head.keepsOpen(), expected.keepsOpen);
        EXPECT_EQ(head.expectsContinue(), expected.expectsContinue);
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
