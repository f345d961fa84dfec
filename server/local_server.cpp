#include "server/local_server.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <thread>

#include "server/certificate.h"
#include "server/connections.h"
#include "server/data_folder.h"
#include "server/game_server.h"
#include "server/tls_server.h"
#include "server/worker_pool.h"

namespace sixfold::server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::string_view kRoute = "/02_qx/1000_sv/";
constexpr std::size_t kRequestsPerConnection = 100'000;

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

// The endpoint that a path names: a file of the game's folder, as /02_qx/1000_sv/0400_main.php; empty for
// any other path.
std::string_view endpointOf(std::string_view path) {
    if (!path.starts_with(kRoute)) return {};
    const std::string_view file = path.substr(kRoute.size());
    const std::string_view name = file.substr(0, file.size() - std::min<std::size_t>(file.size(), 4));
    const bool isWord = std::all_of(name.begin(), name.end(), [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '_';
    });
    return file.ends_with(".php") && !name.empty() && name.size() <= 64 && isWord ? file : std::string_view();
}

// The parts of a multipart body were never read into the form.
bool isMultipart(std::string_view contentType) {
    constexpr std::string_view kMultipart = "multipart/form-data";
    return contentType.size() >= kMultipart.size() &&
           strncasecmp(contentType.data(), kMultipart.data(), kMultipart.size()) == 0;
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
        https_.emplace(certificate_.c_str(), key.c_str(), connections_,
                       [this](const HttpRequest& request) { return answer(request); });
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
    // a connection that is not being answered is cut off at once, and one that is, once its reply is written
    // with `Connection: close` and its close_notify sent.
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
            .set_write_timeout(kWriteTime);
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

    // The game answers POSTs to its files, and only those. A request that asks for its file with no framing
    // most likely sent a body that it did not frame, which would be read as the next request.
    HttpReply answer(const HttpRequest& request) {
        const std::string_view endpoint = endpointOf(request.path);
        if (endpoint.empty()) return {.status = kNotFound};
        if (request.method != "POST") return {.status = kMethodNotAllowed, .allow = "POST"};
        if (request.framing == Framing::kNone) return {.status = kLengthRequired, .last = true};
        if (!game_.endpoints().has(std::string(endpoint))) return {.status = kNotFound};
        try {
            return {.status = kOk,
                    .body = game_.handleBody(endpoint, isMultipart(request.contentType) ? "" : request.body),
                    .contentType = "application/json"};
        } catch (const GameServer::Closed&) {
            return {.status = kUnavailable, .last = true};
        }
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
