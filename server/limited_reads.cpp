#include "server/limited_reads.h"

#include <algorithm>

#include "server/connections.h"

namespace sixfold::server {
namespace {

struct Link {
    Connections* follower;
    const SSL* connection;
};

Link& linkOf(BIO* filter) {
    return *static_cast<Link*>(BIO_get_data(filter));
}

int readAllowed(BIO* filter, char* data, int size) {
    BIO_clear_retry_flags(filter);
    Link& link = linkOf(filter);
    const std::size_t allowed = std::min<std::size_t>(size, link.follower->beginRead(link.connection));
    // OpenSSL takes a read of nothing, with no retry asked for, as the end of the stream.
    if (allowed == 0) return 0;
    const int read = BIO_read(BIO_next(filter), data, static_cast<int>(allowed));
    BIO_copy_next_retry(filter);
    if (read > 0) {
        link.follower->spend(link.connection, static_cast<std::size_t>(read));
    } else if (!BIO_should_retry(filter)) {
        link.follower->ended(link.connection);
    }
    return read;
}

int writeUnlessShut(BIO* filter, const char* data, int size) {
    BIO_clear_retry_flags(filter);
    const Link& link = linkOf(filter);
    return link.follower->unlessShut(link.connection, [&] {
        const int wrote = BIO_write(BIO_next(filter), data, size);
        BIO_copy_next_retry(filter);
        return wrote;
    });
}

// Only the reads and writes set the retry flags: copying the socket's here would turn a refused read back
// into a wait.
long passOn(BIO* filter, int command, long number, void* pointer) {
    BIO* next = BIO_next(filter);
    // OpenSSL asks this after a read of nothing, and takes a yes for a stream cut short rather than closed.
    // The socket's own end has come to the follower through that read.
    if (command == BIO_CTRL_EOF) {
        const Link& link = linkOf(filter);
        return link.follower->spent(link.connection) ? 1 : 0;
    }
    return next && command != BIO_CTRL_DUP ? BIO_ctrl(next, command, number, pointer) : 0;
}

int forget(BIO* filter) {
    delete &linkOf(filter);
    return 1;
}

const BIO_METHOD* filterMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_FILTER, "sixfold limited reads");
        BIO_meth_set_read(made, readAllowed);
        BIO_meth_set_write(made, writeUnlessShut);
        BIO_meth_set_ctrl(made, passOn);
        BIO_meth_set_destroy(made, forget);
        return made;
    }();
    return method;
}

}  // namespace

void limitReads(SSL* connection, Connections& follower) {
    BIO* filter = BIO_new(filterMethod());
    BIO_set_data(filter, new Link{&follower, connection});
    BIO_set_init(filter, 1);
    BIO* socket = SSL_get_rbio(connection);
    // OpenSSL lets go of one reference for each role, the socket's as each is taken from it, and the filter
    // holds the socket as long as it lives.
    BIO_up_ref(socket);
    BIO_push(filter, socket);
    BIO_up_ref(filter);
    SSL_set0_rbio(connection, filter);
    SSL_set0_wbio(connection, filter);
}

}  // namespace sixfold::server
