// Every rule of a request's head and framing, broken as a hostile client would over a real connection, and
// the framings that HTTP allows, each sent with every method to a target inside the game's route and one
// outside it. Each case has an account of its own: the request hidden in its body gives that account one
// name, and the request pipelined after it another, so that the saved record shows what ran.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <random>

#include "tests/server/head_rules.h"
#include "tests/server/tls_session.h"
#include "tests/server/wire.h"

namespace sixfold::server {
namespace {

using testing::HasSubstr;

// What ran, as the record shows it: the name that `login`'s account ends with.
std::string whatRan(const std::string& name, const std::string& login) {
    if (name.empty()) return "nothing ran";
    if (name == login + "h") return "THE HIDDEN REQUEST RAN";
    if (name == login + "p") return "the pipelined request ran";
    return "the request ran";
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

}  // namespace
}  // namespace sixfold::server
