#include "server/local_server.h"

#include <httplib.h>

#include <mutex>
#include <set>
#include <thread>

#include "server/certificate.h"
#include "server/data_folder.h"
#include "server/game_server.h"

namespace sixfold::server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kThreads = 8;
constexpr std::size_t kLongestBody = 8192;
constexpr std::size_t kRequestsPerConnection = 100'000;
constexpr Seconds kIdleConnectionLife = 20;
constexpr int kNotFound = 404;

// The sockets of a TLS context's live connections. httplib stops only once every idle connection has timed
// out and gives no way to reach them, so they are followed through OpenSSL's hooks and hung up from here.
class Connections {
public:
    void follow(SSL_CTX* context) {
        SSL_CTX_set_app_data(context, this);
        SSL_CTX_set_info_callback(context, noteOpened);
    }

    void hangUp() {
        const std::scoped_lock lock(mutex_);
        closing_ = true;
        for (const SSL* connection : live_) shutdown(SSL_get_fd(connection), SHUT_RDWR);
    }

private:
    static int slot() {
        static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, noteClosed);
        return index;
    }

    static void noteOpened(const SSL* connection, int event, int) {
        if (event != SSL_CB_HANDSHAKE_START) return;
        auto* self = static_cast<Connections*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(connection)));
        SSL_set_ex_data(const_cast<SSL*>(connection), slot(), self);
        const std::scoped_lock lock(self->mutex_);
        self->live_.insert(connection);
        if (self->closing_) shutdown(SSL_get_fd(connection), SHUT_RDWR);
    }

    static void noteClosed(void* connection, void* follower, CRYPTO_EX_DATA*, int, long, void*) {
        auto* self = static_cast<Connections*>(follower);
        if (!self) return;
        const std::scoped_lock lock(self->mutex_);
        self->live_.erase(static_cast<const SSL*>(connection));
    }

    std::mutex mutex_;
    std::set<const SSL*> live_;
    bool closing_ = false;
};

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

    ~Running() {
        https_->stop();
        connections_.hangUp();
        listener_.join();
    }

    int port() const { return port_; }
    const std::filesystem::path& certificate() const { return certificate_; }
    GameServer& game() { return game_; }

private:
    void configure() {
        connections_.follow(https_->ssl_context());
        https_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        https_->set_socket_options(allowQuickRestart)
            .set_tcp_nodelay(true)
            .set_keep_alive_max_count(kRequestsPerConnection)
            .set_keep_alive_timeout(kIdleConnectionLife)
            .set_payload_max_length(kLongestBody)
            .Post(R"(/02_qx/1000_sv/(\w{1,64}\.php))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      answer(request, response);
                  });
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

    void answer(const httplib::Request& request, httplib::Response& response) {
        const std::string endpoint = request.matches[1];
        if (game_.endpoints().has(endpoint)) {
            response.set_content(game_.handleBody(endpoint, request.body), "application/json");
        } else {
            response.status = kNotFound;
        }
    }

    GameServer game_;
    std::filesystem::path certificate_;
    Connections connections_;
    std::optional<httplib::SSLServer> https_;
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
