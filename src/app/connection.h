#pragma once

#include <functional>
#include <memory>

#include "app/options.h"
#include "core/config.h"
#include "engine/http/http_client.h"

namespace sixfold {

namespace server {
class LocalServer;
}

/// The way to the game server: the one that the options or the configuration name, or else a local one that
/// runs for as long as this object lives.
class Connection {
public:
    /// `serverClock` gives the local server the Unix time; without it the system's serves.
    explicit Connection(const Options& options, std::function<std::int64_t()> serverClock = {});
    ~Connection();

    /// With the server's address filled in.
    const Config& config() const { return config_; }
    HttpClient& http() const { return *http_; }
    /// Null when the game plays on another server.
    server::LocalServer* localServer() const { return localServer_.get(); }

private:
    Config config_;
    std::unique_ptr<server::LocalServer> localServer_;
    std::unique_ptr<HttpClient> http_;
};

}  // namespace sixfold
