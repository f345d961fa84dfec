#pragma once

#include <string>

#include "server/tls_stream.h"

namespace sixfold::server {

enum class BodyRead { kWhole, kTooLong, kBroken };

// Reads a body sent in chunks, up to the end of its trailer, and keeps no more than `most` bytes of it: a
// chunk that would pass that is refused before it is read. The chunks' extensions and the trailer's fields
// are read past, as HTTP allows. Broken: a line that is malformed or longer than any the client sends, or a
// stream that ends or stops before the trailer's end, so a request cut off anywhere is never whole.
BodyRead readChunked(ByteSource& stream, std::size_t most, std::string& body);

}  // namespace sixfold::server
