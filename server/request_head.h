#pragma once

#include <cstddef>
#include <cstdint>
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

// The statuses that the server answers with, those that a head is refused with among them.
inline constexpr int kContinueStatus = 100;
inline constexpr int kOk = 200;
inline constexpr int kMalformed = 400;
inline constexpr int kNotFound = 404;
inline constexpr int kMethodNotAllowed = 405;
inline constexpr int kLengthRequired = 411;
inline constexpr int kTooLarge = 413;  // a body past what is read, or a Content-Length past 64 bits
inline constexpr int kTargetTooLong = 414;
inline constexpr int kUnsupportedCoding = 415;  // a body that states a Content-Encoding
inline constexpr int kExpectationFailed = 417;  // an expectation other than 100-continue
inline constexpr int kFieldsTooLarge = 431;
inline constexpr int kNotImplemented = 501;  // an unknown method, or coding before a final chunked
inline constexpr int kUnavailable = 503;
inline constexpr int kUnknownVersion = 505;  // any but HTTP/1.0 and HTTP/1.1

// How a request's body is framed (RFC 9112 §6.3): a request that states neither has none.
enum class Framing { kNone, kLength, kChunked };

// A request's head as it comes from the connection, up to and with the empty line that ends it, checked
// against the rules of RFC 9112 §2 to §9 and RFC 9110 §5 before any of it is carried out. Each line is
// checked as it ends, and its bound as it grows, so that one past its bound is refused without reading
// the rest; the rules of the framing and of Host once the head has ended. Every line ends in CRLF: a bare
// LF is refused as RFC 9112 §2.2 allows, and a bare CR as it asks, the same way as in a chunked body. Empty
// lines before the request line are passed over, as §2.2 asks. A head either passes whole, or is refused
// with the status of the first rule that it breaks; nothing past that is taken.
//
// Once it has passed, it tells what the rest of the message is: its framing, whether the connection stays
// open after it, and whether the client waits for a 100 before it sends its body.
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

    const std::string& method() const { return method_; }
    // The target's path without its query, from an origin-form or an absolute-form target (RFC 9112 §3.2);
    // empty for any other form, or for a scheme other than http and https.
    const std::string& path() const { return path_; }
    Framing framing() const { return framing_; }
    // The Content-Length, when that frames the body.
    std::uint64_t length() const { return length_; }
    // Whether the connection may serve another request after this one (RFC 9112 §9.3): in HTTP/1.1 unless
    // the request names the option close, in HTTP/1.0 only when it names keep-alive.
    bool keepsOpen() const { return keepsOpen_; }
    // A 100-continue expectation of an HTTP/1.1 request; one in HTTP/1.0 is ignored (RFC 9110 §10.1.1).
    bool expectsContinue() const { return expectsContinue_; }
    const std::string& contentType() const { return contentType_; }

private:
    void endLine();
    bool lineLongerThan(std::size_t bound) const;
    void checkRequestLine(std::string_view line);
    void readTarget(std::string_view target);
    void checkField(std::string_view line);
    int checkWhole();
    int readOptions();
    void refuse(int status) { refusal_ = status; }

    std::string text_;
    std::size_t taken_ = 0;
    std::size_t lineStart_ = 0;
    std::size_t fields_ = 0;
    bool requestLineDone_ = false;
    bool http10_ = false;
    bool passed_ = false;
    int refusal_ = 0;
    std::string method_, path_, authority_, contentType_;
    Framing framing_ = Framing::kNone;
    std::uint64_t length_ = 0;
    bool keepsOpen_ = false;
    bool expectsContinue_ = false;
    bool hasAuthority_ = false;
    // The values of every line of the fields that the whole-head rules look at.
    std::vector<std::string> hosts_, lengths_, codings_, connections_, expectations_, contentEncodings_;
};

// A field line without its CRLF, as in a head or a trailer: a name that is a token, a colon straight after
// it, and a value of visible letters, spaces and tabs (RFC 9110 §5.1 and §5.5, RFC 9112 §5.1). A line that
// begins with a space or a tab, an obs-fold, is refused, as RFC 9112 §5.2 allows.
bool isFieldLine(std::string_view line);
bool isTokenLetter(char letter);

// The status line's reason for a status that the server sends.
std::string_view reasonOf(int status);

}  // namespace sixfold::server
