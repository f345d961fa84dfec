#pragma once

#include <string>

#include "server/chunked_body.h"
#include "server/request_head.h"

namespace sixfold::server {

// Reads the whole body that a head that passed frames, and keeps no more than `most` bytes of it: a length
// past that is refused before any of it is read. A body that the stream ends or stops in is broken.
BodyRead readBody(ByteSource& stream, const RequestHead& head, std::size_t most, std::string& body);

// Whether a client that waits to be told before it sends its body is told (kContinue): not when its body
// would be refused unread.
bool wantsBody(const RequestHead& head, std::size_t most);

}  // namespace sixfold::server
