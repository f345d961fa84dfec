#include "server/chunked_body.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "server/request_head.h"

namespace sixfold::server {
namespace {

// A chunk's size line, or a trailer field, as long as a sane client makes one, with room to spare.
constexpr std::size_t kLongestLine = 1024;
constexpr std::size_t kChunkPiece = 4096;

// A line up to its CRLF, which is left off. A bare LF does not end it, and a bare CR is in no line: both
// are refused, as in the request's head (RequestHead), so that no line can be read two ways.
bool readLine(ByteSource& stream, std::string& line) {
    line.clear();
    for (char letter = 0; stream.read(&letter, 1) == 1;) {
        const bool afterCr = !line.empty() && line.back() == '\r';
        if (letter == '\n') {
            if (!afterCr) return false;
            line.pop_back();
            return true;
        }
        if (afterCr || line.size() == kLongestLine) return false;
        line += letter;
    }
    return false;
}

int hexValue(char letter) {
    if (letter >= '0' && letter <= '9') return letter - '0';
    if (letter >= 'a' && letter <= 'f') return letter - 'a' + 10;
    if (letter >= 'A' && letter <= 'F') return letter - 'A' + 10;
    return -1;
}

// Reads past the letters at the start of `text` that `belongs` takes: whether there was one.
template <class Test>
bool skip(std::string_view& text, Test belongs) {
    const std::size_t start = text.size();
    while (!text.empty() && belongs(text.front())) text.remove_prefix(1);
    return text.size() < start;
}

bool isSpace(char letter) {
    return letter == ' ' || letter == '\t';
}

// A quoted-string (RFC 9110 §5.6.4), read past.
bool skipQuoted(std::string_view& text) {
    if (!text.starts_with('"')) return false;
    text.remove_prefix(1);
    const auto isText = [](char letter) {
        const auto octet = static_cast<unsigned char>(letter);
        return octet == '\t' || (octet >= ' ' && octet != 0x7f);
    };
    while (!text.empty() && isText(text.front())) {
        const char letter = text.front();
        text.remove_prefix(1);
        if (letter == '"') return true;
        if (letter == '\\' && (text.empty() || !isText(text.front()))) return false;
        if (letter == '\\') text.remove_prefix(1);
    }
    return false;
}

// What follows a chunk's size: extensions, each `;name` or `;name=value`, with optional whitespace around
// its `;` and `=` and none after it (RFC 9112 §7.1.1).
bool areExtensions(std::string_view text) {
    while (!text.empty()) {
        skip(text, isSpace);
        if (!text.starts_with(';')) return false;
        text.remove_prefix(1);
        skip(text, isSpace);
        if (!skip(text, isTokenLetter)) return false;
        std::string_view value = text;
        skip(value, isSpace);
        if (!value.starts_with('=')) continue;
        value.remove_prefix(1);
        skip(value, isSpace);
        if (!skip(value, isTokenLetter) && !skipQuoted(value)) return false;
        text = value;
    }
    return true;
}

// The size that a chunk's line states, in hex digits that may be upper-case and padded with zeros; empty
// for a line that is not a size followed by extensions, or a size that does not fit in 64 bits.
std::optional<std::uint64_t> chunkSize(std::string_view line) {
    std::uint64_t size = 0;
    std::size_t digits = 0;
    for (; digits < line.size() && hexValue(line[digits]) >= 0; ++digits) {
        if (size > (UINT64_MAX >> 4)) return std::nullopt;
        size = (size << 4) | static_cast<std::uint64_t>(hexValue(line[digits]));
    }
    if (digits == 0 || !areExtensions(line.substr(digits))) return std::nullopt;
    return size;
}

bool readData(ByteSource& stream, std::uint64_t size, std::string& body) {
    std::array<char, kChunkPiece> piece{};
    while (size > 0) {
        const ssize_t read = stream.read(piece.data(), std::min<std::uint64_t>(size, piece.size()));
        if (read <= 0) return false;
        body.append(piece.data(), static_cast<std::size_t>(read));
        size -= static_cast<std::uint64_t>(read);
    }
    return true;
}

// Each field is held to a head's field rules (isFieldLine), and the trailer to a head's count of fields on
// its own, apart from the head's; each line to the bound of a chunk's line, not to a head's line bounds.
bool readTrailer(ByteSource& stream, std::string& line) {
    for (std::size_t fields = 0; readLine(stream, line); ++fields) {
        if (line.empty()) return true;
        if (fields == kMostFields || !isFieldLine(line)) return false;
    }
    return false;
}

}  // namespace

BodyRead readChunked(ByteSource& stream, std::size_t most, std::string& body) {
    std::string line;
    for (;;) {
        if (!readLine(stream, line)) return BodyRead::kBroken;
        const std::optional<std::uint64_t> size = chunkSize(line);
        if (!size) return BodyRead::kBroken;
        if (*size == 0) break;
        if (*size > most - body.size()) return BodyRead::kTooLong;
        if (!readData(stream, *size, body) || !readLine(stream, line) || !line.empty())
            return BodyRead::kBroken;
    }
    return readTrailer(stream, line) ? BodyRead::kWhole : BodyRead::kBroken;
}

}  // namespace sixfold::server
