/*
 * Settles which server the game talks to and builds the HTTP client for it. The server option
 * overrides the configuration's host; when both are empty, a local server is started and the
 * client gets its address and certificate.
 */
#include "app/connection.h"

#include "server/local_server.h"

namespace sixfold {

Connection::Connection(const Options& options, std::function<std::int64_t()> serverClock)
    : config_(options.config.empty() ? Config{} : Config::load(options.config)) {
    if (!options.server.empty()) config_.gameHost = options.server;
    if (!config_.gameHost.empty()) {
        http_ = makeCurlClient(options.caFile);
        return;
    }
    localServer_ = std::make_unique<server::LocalServer>(
        server::ServerOptions{.dataDir = options.dataDir,
                              .catalogueDir = assetsDir() / "catalogue",
                              .seed = options.seed.value_or(0),
                              .clock = std::move(serverClock),
                              .trustPlatformIds = options.trustPlatformIds});
    config_.gameHost = "127.0.0.1:" + std::to_string(localServer_->port());
    http_ = makeCurlClient(localServer_->certificate());
}

// Defined here because destroying the unique_ptr needs the complete LocalServer, which the header
// only declares.
Connection::~Connection() = default;

}  // namespace sixfold
