#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sixfold::server {

// The bounds of a head. The game's client, libcurl, sends one of about 150 bytes: a request line of about 50
// and four fields (Host, Accept, Content-Length, Content-Type). These are far past that, and low enough that
// a head refused at one of them is refused long before the connection's allowance (kRequestBytes in
// local_server.cpp, 32 KiB) is spent: what is read of it is at most kLongestHead, the handshake and the rest
// of the last TLS record, 16 KiB. The empty lines that may come before a request line count towards
// kLongestHead.
inline constexpr std::size_t kLongestRequestLine = 4096;  // 414 past it
inline constexpr std::size_t kLongestFieldLine = 4096;    // 431 past it
inline constexpr std::size_t kMostFields = 64;            // 431 past it
inline constexpr std::size_t kLongestHead = 8192;         // 431 past it

// The statuses that a head is refused with.
inline constexpr int kMalformed = 400;
inline constexpr int kLengthTooLarge = 413;  // a Content-Length that does not fit in 64 bits
inline constexpr int kTargetTooLong = 414;
inline constexpr int kFieldsTooLarge = 431;
inline constexpr int kNotImplemented = 501;  // a transfer coding or a method that is not known
inline constexpr int kUnknownVersion = 505;  // any but HTTP/1.0 and HTTP/1.1, the two that httplib reads

// A request's head as it comes from the connection, up to and with the empty line that ends it, checked
// against the rules of RFC 9112 §2 to §7 and RFC 9110 §5 before any of it is carried out. Each line is
// checked as it ends, and its bound as it grows, so that one past its bound is refused without reading
// the rest; the rules of the framing and of Host once the head has ended. Every line ends in CRLF: a bare
// LF is refused as RFC 9112 §2.2 allows, and a bare CR as it asks, the same way as in a chunked body. Empty
// lines before the request line are passed over, as §2.2 asks. A head either passes whole, or is refused
// with the status of the first rule that it breaks; nothing past that is taken.
class RequestHead {
public:
    // Takes the bytes that follow those taken before: how many of them belong to the head. That is all of
    // them, unless the head ends or is refused in them.
    std::size_t take(std::string_view bytes);
    bool passed() const { return passed_; }
    // The status of the head's refusal; 0 while it is coming, or once it has passed.
    int refusal() const { return refusal_; }
    // The head as it came, without the empty lines before it; whole once it has passed.
    const std::string& text() const { return text_; }

private:
    void endLine();
    bool lineLongerThan(std::size_t bound) const;
    void checkRequestLine(std::string_view line);
    void checkField(std::string_view line);
    int checkWhole() const;
    void refuse(int status) { refusal_ = status; }

    std::string text_;
    std::size_t taken_ = 0;
    std::size_t lineStart_ = 0;
    std::size_t fields_ = 0;
    bool requestLineDone_ = false;
    bool http10_ = false;
    bool passed_ = false;
    int refusal_ = 0;
    // The values of every line of the fields that the whole-head rules look at.
    std::vector<std::string> hosts_, lengths_, codings_;
};

// A field line without its CRLF, as in a head or a trailer: a name that is a token, a colon straight after
// it, and a value of visible letters, spaces and tabs (RFC 9110 §5.1 and §5.5, RFC 9112 §5.1). A line that
// begins with a space or a tab, an obs-fold, is refused, as RFC 9112 §5.2 allows.
bool isFieldLine(std::string_view line);
bool isTokenLetter(char letter);

// The status line's reason for one of the statuses above.
std::string_view reasonOf(int status);

}  // namespace sixfold::server
