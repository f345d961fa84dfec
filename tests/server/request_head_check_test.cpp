// The rules of a request's head on the checker itself, with no connection.

#include <gmock/gmock.h>

#include "server/request_head.h"
#include "tests/server/head_rules.h"

namespace sixfold::server {
namespace {

// The rules that are syntax alone, on the checker itself: the status of the refusal of each head, or 0 for
// one that passes. A head that has not ended is -1.
int verdictOf(std::string_view bytes) {
    // A new checker for each call, because it keeps what it has read: a second head given to the
    // same one would be judged as a continuation of the first.
    RequestHead head;
    // The count that take returns is dropped here, since these rows ask only for the verdict; the
    // last test checks it.
    head.take(bytes);
    // The order matters: refusal() is 0 both for a head that passed and for one still waiting for
    // bytes, so passed() is asked first and the wait gets a number of its own.
    return head.passed() ? 0 : head.refusal() != 0 ? head.refusal() : -1;
}

// A verdict other than 400 marks a head that is well formed but asks for what is not supported.
// G(T is no token and gets 400, while FETCH is one and gets 501; HTTP/1.10 breaks the form of a
// version, while HTTP/1.2 keeps it and gets 505. A Content-Length of 2^64 - 1 passes, one more
// gets 413, and -1, which is not all digits, gets 400.
TEST(RequestHeadCheckTest, EachRuleOfTheSyntaxHasItsVerdict) {
    const struct {
        // A view made from a literal ends at its first zero byte, so a row with a NUL inside would
        // be cut short there without a word.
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
        // Printed as a quoted string with its CR and LF escaped, so that a failure shows exactly
        // which bytes were judged.
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(verdictOf(text), verdict);
    }
}

TEST(RequestHeadCheckTest, AHeadThatPassesTellsItsPathFramingAndWhetherTheConnectionStaysOpen) {
    const struct {
        std::string_view head;
        std::string_view path;
        // A Content-Length of 0 is still kLength; kNone means that neither framing field was sent.
        Framing framing;
        bool keepsOpen;
        // Rows that leave this out expect false. The last row relies on it: its head does carry
        // Expect: 100-continue, but in HTTP/1.0, where it is ignored.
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
        // An ASSERT, since the answers below are compared only for a head that passed; a failure
        // here ends the test and the rows after it are not run.
        ASSERT_TRUE(head.passed());
        EXPECT_EQ(head.path(), expected.path);
        EXPECT_EQ(head.framing(), expected.framing);
        EXPECT_EQ(head.keepsOpen(), expected.keepsOpen);
        EXPECT_EQ(head.expectsContinue(), expected.expectsContinue);
    }
}

TEST(RequestHeadCheckTest, EachBoundIsTakenWholeAndRefusedPastIt) {
    // Here size counts the line without its CRLF. It must be at least 5, the length of "X-A: ", or
    // the subtraction wraps round.
    const auto line = [](std::size_t size) { return "X-A: " + std::string(size - 5, 'a') + "\r\n"; };
    // "GET /", " HTTP/1.1" and the target.
    const std::string target(kLongestRequestLine - 14, 'a');
    // The 5 bytes before the target and the 9 after it bring the line to exactly
    // kLongestRequestLine, so its CRLF is not counted.
    EXPECT_EQ(verdictOf("GET /" + target + " HTTP/1.1\r\nHost: a\r\n\r\n"), 0);
    EXPECT_EQ(verdictOf("GET /" + target + "a HTTP/1.1\r\nHost: a\r\n\r\n"), 414);
    EXPECT_EQ(verdictOf("GET / HTTP/1.1\r\nHost: a\r\n" + line(kLongestFieldLine) + "\r\n"), 0);
    EXPECT_EQ(verdictOf("GET / HTTP/1.1\r\nHost: a\r\n" + line(kLongestFieldLine + 1) + "\r\n"), 431);
    // Host is a field too, so kMostFields - 1 more reach the bound. X-A may repeat, where a second
    // Host would be refused with 400 before the count mattered.
    EXPECT_EQ(verdictOf("GET / HTTP/1.1\r\nHost: a\r\n" + times("X-A: a\r\n", kMostFields - 1) + "\r\n"), 0);
    EXPECT_EQ(verdictOf("GET / HTTP/1.1\r\nHost: a\r\n" + times("X-A: a\r\n", kMostFields) + "\r\n"), 431);
    // The start, lines of 1000 bytes with their CRLF, a last line to the bound and the empty line.
    const std::string start = "GET / HTTP/1.1\r\nHost: a\r\n";
    // Several lines are needed because each must stay within kLongestFieldLine while their sum
    // nears kLongestHead.
    const std::string filler = times(line(998), 8);
    // The two subtractions of 2 are this line's own CRLF and the empty line, so this bound, unlike
    // that of a single line, counts every byte.
    const std::string last = line(kLongestHead - start.size() - filler.size() - 2 - 2);
    EXPECT_EQ(verdictOf(start + filler + last + "\r\n"), 0);
    // The extra byte only turns the name X-A into aX-A, which is still a valid name, so the size
    // alone is at fault.
    EXPECT_EQ(verdictOf(start + filler + "a" + last + "\r\n"), 431);
    // A refusal takes nothing past the byte that broke the rule.
    RequestHead head;
    // "GET / HTTP/1.1" is 14 bytes and the bare LF is the 15th: the breaking byte itself counts as
    // taken, and the Host line is left.
    EXPECT_EQ(head.take("GET / HTTP/1.1\nHost: a\r\n\r\n"), 15U);
    EXPECT_EQ(head.refusal(), 400);
}

}  // namespace
}  // namespace sixfold::server
