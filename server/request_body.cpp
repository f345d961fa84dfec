/*
 * Dispatches on the head's framing: a request without a body is whole at once, a chunked one goes
 * to readChunked, and one with a length is read here piece by piece.
 */
#include "server/request_body.h"

#include <array>

namespace sixfold::server {
namespace {

bool readExactly(ByteSource& stream, std::size_t size, std::string& body) {
    std::array<char, 4096> piece{};
    while (size > 0) {
        // Asking for no more than is left keeps whatever follows the body in the stream: for 5000
        // bytes, a full first read of 4096 leaves a request for 904.
        const ssize_t read = stream.read(piece.data(), std::min(size, piece.size()));
        if (read <= 0) return false;
        body.append(piece.data(), static_cast<std::size_t>(read));
        size -= static_cast<std::size_t>(read);
    }
    return true;
}

}  // namespace

BodyRead readBody(ByteSource& stream, const RequestHead& head, std::size_t most, std::string& body) {
    switch (head.framing()) {
        case Framing::kNone: return BodyRead::kWhole;
        case Framing::kChunked: return readChunked(stream, most, body);
        case Framing::kLength:
            if (head.length() > most) return BodyRead::kTooLong;
            return readExactly(stream, static_cast<std::size_t>(head.length()), body) ? BodyRead::kWhole
                                                                                      : BodyRead::kBroken;
    }
    return BodyRead::kBroken;
}

bool wantsBody(const RequestHead& head, std::size_t most) {
    // A chunked body states no size beforehand, so `most` cannot rule it out here.
    return head.framing() == Framing::kChunked ||
           (head.framing() == Framing::kLength && head.length() > 0 && head.length() <= most);
}

}  // namespace sixfold::server
