#include "server/chunked_body.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sixfold::server {
namespace {

// A chunk's size line, or a trailer field, as long as a sane client makes one, with room to spare.
constexpr std::size_t kLongestLine = 1024;
constexpr std::size_t kChunkPiece = 4096;

// A line up to its CRLF, which is left off. A bare LF does not end it: it is refused, so that no line can
// be read two ways.
bool readLine(httplib::Stream& stream, std::string& line) {
    line.clear();
    for (char letter = 0; stream.read(&letter, 1) == 1;) {
        if (letter == '\n') {
            if (line.empty() || line.back() != '\r') return false;
            line.pop_back();
            return true;
        }
        if (line.size() == kLongestLine) return false;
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

// The size that a chunk's line states, past all bounds if it has too many digits; empty for a line that
// is not a size, optionally followed by extensions.
std::optional<std::uint64_t> chunkSize(std::string_view line) {
    std::uint64_t size = 0;
    std::size_t digits = 0;
    for (; digits < line.size() && hexValue(line[digits]) >= 0; ++digits) {
        size = size > (UINT64_MAX >> 4) ? UINT64_MAX : (size << 4) | hexValue(line[digits]);
    }
    if (digits == 0) return std::nullopt;
    const std::size_t rest = line.find_first_not_of(" \t", digits);
    if (rest != line.npos && line[rest] != ';') return std::nullopt;
    return size;
}

// A trailer field: a name of visible letters, then a colon.
bool isField(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == line.npos) return false;
    for (const char letter : line.substr(0, colon)) {
        if (letter <= ' ' || letter == 0x7f) return false;
    }
    return true;
}

bool readData(httplib::Stream& stream, std::uint64_t size, std::string& body) {
    std::array<char, kChunkPiece> piece{};
    while (size > 0) {
        const ssize_t read = stream.read(piece.data(), std::min<std::uint64_t>(size, piece.size()));
        if (read <= 0) return false;
        body.append(piece.data(), static_cast<std::size_t>(read));
        size -= static_cast<std::uint64_t>(read);
    }
    return true;
}

bool readTrailer(httplib::Stream& stream, std::string& line) {
    while (readLine(stream, line)) {
        if (line.empty()) return true;
        if (!isField(line)) return false;
    }
    return false;
}

}  // namespace

BodyRead readChunked(httplib::Stream& stream, std::size_t most, std::string& body) {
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
