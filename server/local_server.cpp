#include "server/local_server.h"

#include <httplib.h>
#include <strings.h>

#include <csignal>
#include <thread>

#include "server/certificate.h"
#include "server/chunked_body.h"
#include "server/connections.h"
#include "server/data_folder.h"
#include "server/game_server.h"
#include "server/tls_server.h"
#include "server/worker_pool.h"

namespace sixfold::server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kLongestBody = 8192;
constexpr int kBadRequest = 400;
constexpr int kLengthRequired = 411;
constexpr int kTooLarge = 413;
constexpr int kUnsupportedCoding = 415;
constexpr std::size_t kRequestsPerConnection = 100'000;
constexpr int kNotFound = 404;
constexpr int kUnavailable = 503;

// A hostile program on the machine may open connections and send nothing, or send slowly. Each connection
// holds a worker thread, so connections get little time, and the threads are many.
constexpr std::size_t kMostThreads = 256;
constexpr std::chrono::seconds kThreadIdleLife{10};
// From the start of a connection, or from its last reply, to the end of its next request.
constexpr std::chrono::seconds kRequestTime{2};
// Each wait for a read or a write, the handshake's included.
constexpr std::chrono::seconds kReadTime{1};
constexpr std::chrono::seconds kWriteTime{2};
// Between one request and the next; a client that waits longer opens a new connection.
constexpr time_t kKeepAliveSeconds = 1;
// What a request may send, handshake and framing included: what bounds a client that streams without end
// where no line is read, as a body. A head is refused at its own bounds, well within this (RequestHead).
// OpenSSL decrypts a record of up to 16 KiB whole, and a body just past the limit must still be read far
// enough to be told why it is refused.
constexpr std::size_t kRequestBytes = 4 * kLongestBody;

bool isChunked(const httplib::Request& request) {
    return strcasecmp(request.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0;
}

// httplib reads a body that states neither its length nor its chunks up to the end of the stream, and takes a
// cut for that end. By HTTP's rules such a request has no body, and the game's client always states a length.
bool statesItsEnd(const httplib::Request& request) {
    return request.has_header("Content-Length") || isChunked(request);
}

// httplib writes `Connection: close` in a reply only when the request asked for it: it writes Keep-Alive
// otherwise, whatever the reply says. This reply is the connection's last.
void askToClose(const httplib::Request& request) {
    // The request names its fields as const, though httplib reads them again only to write the reply.
    auto& fields = const_cast<httplib::Headers&>(request.headers);
    fields.erase("Connection");
    fields.emplace("Connection", "close");
}

// httplib's default would let a second server share the port.
void allowQuickRestart(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

class LocalServer::Running {
public:
    explicit Running(const ServerOptions& options)
        : game_(options), certificate_(game_.dataFolder().privateFile("server.crt")) {
        // A reply written to a client that has gone must fail, not end the process: the game's too, which
        // starts this server within itself. Set for the whole process, once a server starts.
        std::signal(SIGPIPE, SIG_IGN);
        const std::filesystem::path key = game_.dataFolder().privateFile("server.key");
        ensureCertificate(certificate_, key);
        https_.emplace(certificate_.c_str(), key.c_str());
        if (!https_->is_valid())
            throw std::runtime_error("Cannot use the certificate " + certificate_.string());
        configure();
        bind(options.port);
        listener_ = std::thread([this] { https_->listen_after_bind(); });
        // A stop that came before the loop had begun would be lost.
        while (!https_->is_running()) std::this_thread::yield();
    }

    // As a web server's graceful stop: it takes no more connections, and begins no more requests, but each
    // request that it carries out is answered before its connection ends. It waits for every worker to end:
    // a connection that is not being answered is cut off at once, and one that is, once its reply is written.
    ~Running() {
        https_->stop();
        game_.close();
        connections_.close();
        listener_.join();
    }

    int port() const { return port_; }
    const std::filesystem::path& certificate() const { return certificate_; }
    GameServer& game() { return game_; }

private:
    void configure() {
        connections_.follow(https_->ssl_context());
        https_->new_task_queue = [] { return new WorkerPool(kMostThreads, kThreadIdleLife); };
        https_->set_socket_options(allowQuickRestart)
            .set_tcp_nodelay(true)
            .set_keep_alive_max_count(kRequestsPerConnection)
            .set_keep_alive_timeout(kKeepAliveSeconds)
            .set_read_timeout(kReadTime)
            .set_write_timeout(kWriteTime)
            .set_payload_max_length(kLongestBody)
            // Called for every reply, so each one starts the time for the connection's next request.
            .set_logger([this](const httplib::Request& request, const httplib::Response&) {
                connections_.answered(request.ssl);
            })
            .Post(R"(/02_qx/1000_sv/(\w{1,64}\.php))",
                  [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& reader) { answer(request, response, reader); });
    }

    void bind(int port) {
        if (port == 0) {
            port_ = https_->bind_to_any_port(kLoopback);
        } else if (https_->bind_to_port(kLoopback, port)) {
            port_ = port;
        }
        if (port_ <= 0)
            throw std::runtime_error("Cannot listen on port " + std::to_string(port) + ": is it in use?");
    }

    void answer(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& reader) {
        std::string body;
        if (!readBody(request, reader, body, response)) return refuse(request);
        if (!connections_.answering(request.ssl)) {
            // While the server stops, a request is turned away as one not begun, not as a malformed one.
            response.status = connections_.closing() ? kUnavailable : kBadRequest;
            return refuse(request);
        }
        const std::string endpoint = request.matches[1];
        if (!game_.endpoints().has(endpoint)) {
            response.status = kNotFound;
            return;
        }
        try {
            response.set_content(game_.handleBody(endpoint, body), "application/json");
        } catch (const GameServer::Closed&) {
            response.status = kUnavailable;
            refuse(request);
        }
    }

    // The rest of the request is left unread, or the server stops: the connection ends with this reply.
    void refuse(const httplib::Request& request) {
        connections_.refusing(request.ssl);
        askToClose(request);
    }

    // httplib refuses a body over the limit at once only when it states its length, and before decoding it:
    // any other it reads whole first. So the body is read here, decoded, and no further than the limit. A
    // body that cannot be read sets the status.
    static bool readBody(const httplib::Request& request, const httplib::ContentReader& reader,
                         std::string& body, httplib::Response& response) {
        if (!statesItsEnd(request)) {
            response.status = kLengthRequired;
            return false;
        }
        // httplib reads the chunks of a body that it decompresses itself, and takes sizes and line ends that
        // HTTP does not: a sign, a bare LF. The game's client compresses no body.
        if (isChunked(request) && request.has_header("Content-Encoding")) {
            response.status = kUnsupportedCoding;
            return false;
        }
        if (isChunked(request)) return readChunks(request, body, response);
        bool tooLong = false;
        const auto keep = [&](const char* data, std::size_t size) {
            tooLong = body.size() + size > kLongestBody;
            if (!tooLong) body.append(data, size);
            return !tooLong;
        };
        // The parts of a multipart body were never read into the form; they are only counted.
        std::size_t parts = 0;
        const auto count = [&](const char*, std::size_t size) {
            parts += size;
            tooLong = parts > kLongestBody;
            return !tooLong;
        };
        const bool whole = request.is_multipart_form_data()
                               ? reader([](const httplib::MultipartFormData&) { return true; }, count)
                               : reader(keep);
        // httplib sets its own status for a length over the limit or a broken chunk.
        if (tooLong || (!whole && response.status <= 0)) response.status = tooLong ? kTooLarge : kBadRequest;
        return whole;
    }

    // httplib refuses a chunked body that ends in a trailer, which HTTP allows, and takes one cut off after a
    // chunk for whole; so the chunks are read here, from the connection itself. httplib has read nothing of
    // the body yet, and neither it nor TlsServer reads any of it ahead.
    static bool readChunks(const httplib::Request& request, std::string& body, httplib::Response& response) {
        // The request names its connection as const, though reading its body is the handler's to do.
        TlsStream stream(const_cast<SSL*>(request.ssl), kReadTime, kWriteTime);
        const BodyRead read = readChunked(stream, kLongestBody, body);
        // The parts of a multipart body are not read into the form.
        if (request.is_multipart_form_data()) body.clear();
        if (read != BodyRead::kWhole) response.status = read == BodyRead::kTooLong ? kTooLarge : kBadRequest;
        return read == BodyRead::kWhole;
    }

    GameServer game_;
    std::filesystem::path certificate_;
    Connections connections_{{kRequestTime, kRequestBytes}};
    std::optional<TlsServer> https_;
    int port_ = 0;
    std::thread listener_;
};

LocalServer::LocalServer(const ServerOptions& options) : running_(std::make_unique<Running>(options)) {}

LocalServer::~LocalServer() = default;

GameServer& LocalServer::game() {
    return running_->game();
}

int LocalServer::port() const {
    return running_->port();
}

const std::filesystem::path& LocalServer::certificate() const {
    return running_->certificate();
}

}  // namespace sixfold::server
