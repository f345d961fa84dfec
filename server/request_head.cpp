#include "server/request_head.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace sixfold::server {
namespace {

constexpr std::string_view kWhitespace = " \t";
constexpr std::string_view kSubDelimiters = "!$&'()*+,;=";

bool isOneOf(char letter, std::string_view letters) {
    return letters.find(letter) != std::string_view::npos;
}

bool isDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

bool isAlpha(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

bool isHex(char letter) {
    return isDigit(letter) || (letter >= 'a' && letter <= 'f') || (letter >= 'A' && letter <= 'F');
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenLetter);
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

bool sameWord(std::string_view text, std::string_view word) {
    return text.size() == word.size() && strncasecmp(text.data(), word.data(), word.size()) == 0;
}

// A letter of a field's value: visible, obs-text, a space or a tab (RFC 9110 §5.5). CR, LF and NUL are
// refused as it allows, and so is every other control letter, which it calls invalid.
bool isValueLetter(char letter) {
    const auto octet = static_cast<unsigned char>(letter);
    return octet == '\t' || (octet >= ' ' && octet != 0x7f);
}

// Letters of a URI that stand for themselves: unreserved, sub-delims, and those in `more`; a `%` must be
// followed by two hex digits (RFC 3986 §2).
bool isUriText(std::string_view text, std::string_view more) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        if (letter == '%') {
            if (at + 2 >= text.size() || !isHex(text[at + 1]) || !isHex(text[at + 2])) return false;
            at += 2;
        } else if (!isAlpha(letter) && !isDigit(letter) && !isOneOf(letter, "-._~") &&
                   !isOneOf(letter, kSubDelimiters) && !isOneOf(letter, more)) {
            return false;
        }
    }
    return true;
}

// Host: uri-host [ ":" port ], where uri-host is an IP literal in brackets or a reg-name, which may be
// empty (RFC 9112 §3.2, RFC 3986 §3.2.2).
bool isHost(std::string_view value, bool needsPort = false) {
    std::string_view host = value;
    const std::size_t colon = value.rfind(':');
    const std::size_t bracket = value.rfind(']');
    if (colon != value.npos && (bracket == value.npos || colon > bracket)) {
        const std::string_view port = value.substr(colon + 1);
        if (!std::all_of(port.begin(), port.end(), isDigit)) return false;
        host = value.substr(0, colon);
    } else if (needsPort) {
        return false;
    }
    if (host.starts_with('['))
        return host.size() > 2 && host.ends_with(']') && isUriText(host.substr(1, host.size() - 2), ":");
    return isUriText(host, "");
}

// The methods of RFC 9110 §9 and PATCH: any other is one that the server does not know.
bool isKnownMethod(std::string_view method) {
    constexpr std::string_view kMethods[] = {"GET",     "HEAD",    "POST",  "PUT",  "DELETE",
                                             "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    return std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods);
}

// request-target (RFC 9112 §3.2): a path and query; an absolute URI; `*` for OPTIONS alone; and a host
// with its port for CONNECT alone. No fragment, and no letter that a URI does not hold.
bool isTarget(std::string_view method, std::string_view target) {
    if (method == "CONNECT") return isHost(target, true);
    if (target == "*") return method == "OPTIONS";
    if (target.starts_with('/')) return isUriText(target, ":@/?");
    const std::size_t colon = target.find(':');
    if (colon == target.npos || colon == 0 || !isAlpha(target[0])) return false;
    const std::string_view scheme = target.substr(0, colon);
    const bool schemeLetters = std::all_of(scheme.begin(), scheme.end(), [](char letter) {
        return isAlpha(letter) || isDigit(letter) || isOneOf(letter, "+-.");
    });
    return schemeLetters && isUriText(target.substr(colon + 1), ":@/?[]");
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhitespace);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// The number that a Content-Length of digits states; empty when it does not fit in 64 bits.
std::optional<std::uint64_t> lengthOf(std::string_view digits) {
    std::uint64_t length = 0;
    for (const char digit : digits) {
        const auto value = static_cast<std::uint64_t>(digit - '0');
        if (length > (UINT64_MAX - value) / 10) return std::nullopt;
        length = length * 10 + value;
    }
    return length;
}

// The members of a list field (RFC 9110 §5.6.1) from every line of it in turn, as RFC 9110 §5.3 combines
// them, each with the whitespace around it left off.
std::vector<std::string_view> membersOf(const std::vector<std::string>& lines) {
    std::vector<std::string_view> members;
    for (const std::string_view line : lines) {
        for (std::size_t start = 0;;) {
            const std::size_t comma = line.find(',', start);
            members.push_back(trimmed(line.substr(start, comma - start)));
            if (comma == line.npos) break;
            start = comma + 1;
        }
    }
    return members;
}

bool names(const std::vector<std::string_view>& members, std::string_view word) {
    return std::any_of(members.begin(), members.end(),
                       [word](std::string_view member) { return sameWord(member, word); });
}

// Transfer-Encoding's codings (RFC 9112 §6.1 and §6.3). Chunked must be the last and only once: a body
// whose last coding is another has no end that can be told, and is refused as malformed; so is an empty
// member, which the game's client never sends. A coding before a final chunked is one that the server does
// not decode, gzip or any other: not implemented, as §6.1 suggests.
int checkCodings(const std::vector<std::string>& lines) {
    const std::vector<std::string_view> codings = membersOf(lines);
    if (codings.empty() || !sameWord(codings.back(), "chunked")) return kMalformed;
    const auto before = std::span(codings).first(codings.size() - 1);
    const auto isCoding = [](std::string_view coding) {
        return isToken(coding.substr(0, coding.find(';'))) && !sameWord(coding, "chunked");
    };
    if (!std::all_of(before.begin(), before.end(), isCoding)) return kMalformed;
    return before.empty() ? 0 : kNotImplemented;
}

// Transfer-Encoding and Content-Length (RFC 9112 §6). Both together, or a coding in HTTP/1.0, is framing
// that may be read two ways. A length is one number of digits alone. A list of lengths, or several, is
// refused even when its numbers are the same, which RFC 9110 §8.6 allows to be taken as one: the game's
// client never sends one.
int checkFraming(const std::vector<std::string>& codings, const std::vector<std::string>& lengths,
                 bool http10) {
    if (!codings.empty()) return !lengths.empty() || http10 ? kMalformed : checkCodings(codings);
    if (lengths.empty()) return 0;
    if (lengths.size() > 1 || !isDigits(lengths[0])) return kMalformed;
    return lengthOf(lengths[0]) ? 0 : kTooLarge;
}

// Host (RFC 9112 §3.2): one, valid, and in every HTTP/1.1 request.
int checkHost(const std::vector<std::string>& hosts, bool http10) {
    if (hosts.empty()) return http10 ? 0 : kMalformed;
    return hosts.size() == 1 && isHost(hosts[0]) ? 0 : kMalformed;
}

}  // namespace

bool isTokenLetter(char letter) {
    return isAlpha(letter) || isDigit(letter) || isOneOf(letter, "!#$%&'*+-.^_`|~");
}

bool isFieldLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    return colon != line.npos && isToken(line.substr(0, colon)) &&
           std::all_of(line.begin() + static_cast<std::ptrdiff_t>(colon) + 1, line.end(), isValueLetter);
}

std::string_view reasonOf(int status) {
    switch (status) {
        case kContinueStatus: return "Continue";
        case kOk: return "OK";
        case kMalformed: return "Bad Request";
        case kNotFound: return "Not Found";
        case kMethodNotAllowed: return "Method Not Allowed";
        case kLengthRequired: return "Length Required";
        case kUnavailable: return "Service Unavailable";
        case kTooLarge: return "Content Too Large";
        case kTargetTooLong: return "URI Too Long";
        case kUnsupportedCoding: return "Unsupported Media Type";
        case kExpectationFailed: return "Expectation Failed";
        case kFieldsTooLarge: return "Request Header Fields Too Large";
        case kNotImplemented: return "Not Implemented";
        case kUnknownVersion: return "HTTP Version Not Supported";
        default: return "Refused";
    }
}

std::size_t RequestHead::take(std::string_view bytes) {
    std::size_t used = 0;
    while (used < bytes.size() && !passed_ && refusal_ == 0) {
        const char letter = bytes[used++];
        if (++taken_ > kLongestHead) {
            refuse(kFieldsTooLarge);
        } else if (!text_.empty() && text_.back() == '\r' && letter != '\n') {
            // A CR is a line's end only with its LF.
            refuse(kMalformed);
        } else {
            text_ += letter;
            if (letter == '\n') {
                endLine();
            } else if (lineLongerThan(requestLineDone_ ? kLongestFieldLine : kLongestRequestLine)) {
                refuse(requestLineDone_ ? kFieldsTooLarge : kTargetTooLong);
            }
        }
    }
    return used;
}

bool RequestHead::lineLongerThan(std::size_t bound) const {
    // A CR that may end it is not its own.
    return text_.size() - lineStart_ - (text_.ends_with('\r') ? 1 : 0) > bound;
}

void RequestHead::endLine() {
    const std::string_view ended = std::string_view(text_).substr(lineStart_, text_.size() - lineStart_ - 1);
    if (!ended.ends_with('\r')) return refuse(kMalformed);
    const std::string_view line = ended.substr(0, ended.size() - 1);
    if (line.empty() && !requestLineDone_) {
        text_.clear();
    } else if (line.empty()) {
        refusal_ = checkWhole();
        passed_ = refusal_ == 0;
    } else if (!requestLineDone_) {
        checkRequestLine(line);
        requestLineDone_ = true;
    } else {
        checkField(line);
    }
    lineStart_ = text_.size();
}

// method SP request-target SP HTTP-version, with one space between them (RFC 9112 §3).
void RequestHead::checkRequestLine(std::string_view line) {
    const std::size_t first = line.find(' ');
    const std::size_t last = line.rfind(' ');
    if (first == line.npos || first == last) return refuse(kMalformed);
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, last - first - 1);
    const std::string_view version = line.substr(last + 1);
    if (!isToken(method) || !isTarget(method, target)) return refuse(kMalformed);
    if (version.size() != 8 || !version.starts_with("HTTP/") || !isDigit(version[5]) || version[6] != '.' ||
        !isDigit(version[7]))
        return refuse(kMalformed);
    if (version != "HTTP/1.0" && version != "HTTP/1.1") return refuse(kUnknownVersion);
    if (!isKnownMethod(method)) return refuse(kNotImplemented);
    http10_ = version == "HTTP/1.0";
    method_ = method;
    readTarget(target);
}

// An origin-form target is its path and query; an absolute-form one of http or https names its authority
// before them (RFC 9112 §3.2.2), which is checked as a Host once the head has ended.
void RequestHead::readTarget(std::string_view target) {
    if (!target.starts_with('/')) {
        const std::size_t start = target.find("://");
        if (start == target.npos) return;
        const std::string_view scheme = target.substr(0, start);
        if (!sameWord(scheme, "http") && !sameWord(scheme, "https")) return;
        target.remove_prefix(start + 3);
        const std::size_t end = target.find_first_of("/?");
        authority_ = target.substr(0, end);
        hasAuthority_ = true;
        target = end == target.npos ? std::string_view() : target.substr(end);
    }
    const std::string_view path = target.substr(0, target.find('?'));
    path_ = path.empty() ? "/" : path;
}

void RequestHead::checkField(std::string_view line) {
    if (++fields_ > kMostFields) return refuse(kFieldsTooLarge);
    if (!isFieldLine(line)) return refuse(kMalformed);
    const std::size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    const std::string value(trimmed(line.substr(colon + 1)));
    if (sameWord(name, "Host")) hosts_.push_back(value);
    if (sameWord(name, "Content-Length")) lengths_.push_back(value);
    if (sameWord(name, "Transfer-Encoding")) codings_.push_back(value);
    if (sameWord(name, "Connection")) connections_.push_back(value);
    if (sameWord(name, "Expect")) expectations_.push_back(value);
    if (sameWord(name, "Content-Encoding")) contentEncodings_.push_back(value);
    if (sameWord(name, "Content-Type")) contentType_ = value;
}

int RequestHead::checkWhole() {
    if (const int framing = checkFraming(codings_, lengths_, http10_)) return framing;
    if (const int host = checkHost(hosts_, http10_)) return host;
    // An absolute-form target's authority stands in for Host (RFC 9112 §3.2.2), and is held to its rules.
    if (hasAuthority_ && (authority_.empty() || !isHost(authority_))) return kMalformed;
    framing_ = !codings_.empty() ? Framing::kChunked : lengths_.empty() ? Framing::kNone : Framing::kLength;
    if (framing_ == Framing::kLength) length_ = *lengthOf(lengths_[0]);
    return readOptions();
}

// Connection and Expect are lists of tokens in any case (RFC 9110 §7.6.1 and §10.1.1). A body in a coding
// that the server does not decode cannot be read as a form.
int RequestHead::readOptions() {
    const std::vector<std::string_view> options = membersOf(connections_);
    keepsOpen_ = !names(options, "close") && (!http10_ || names(options, "keep-alive"));
    for (const std::string_view expectation : membersOf(expectations_)) {
        if (!expectation.empty() && !sameWord(expectation, "100-continue")) return kExpectationFailed;
    }
    expectsContinue_ = !http10_ && names(membersOf(expectations_), "100-continue");
    const std::vector<std::string_view> encodings = membersOf(contentEncodings_);
    const bool encoded = std::any_of(encodings.begin(), encodings.end(),
                                     [](std::string_view coding) { return !sameWord(coding, "identity"); });
    return encoded && framing_ != Framing::kNone ? kUnsupportedCoding : 0;
}

}  // namespace sixfold::server
