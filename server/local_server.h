#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "server/clock.h"

namespace sixfold::server {

class GameServer;

struct ServerOptions {
    std::filesystem::path dataDir;
    std::filesystem::path catalogueDir;
    int port = 0;            // 0: any free one
    std::uint64_t seed = 0;  // 0: a different one at each start
    Clock clock;             // empty: the system's; it is called on the server's threads
    // A platform sign-in carries only the platform's user id, which anyone could send. Only where the
    // sign-ins are scripted, as in tests, may the server take that id as proof.
    bool trustPlatformIds = false;
};

// The game server behind HTTPS on loopback, at https://127.0.0.1:PORT/02_qx/1000_sv/. It answers on its own
// threads from construction to destruction. A start that fails throws a message meant for the player.
class LocalServer {
public:
    explicit LocalServer(const ServerOptions& options);
    ~LocalServer();

    int port() const;
    // The file that a client must trust.
    const std::filesystem::path& certificate() const;
    // The rules and saves behind the wire; safe to use while requests are being answered.
    GameServer& game();

private:
    class Running;
    std::unique_ptr<Running> running_;
};

}  // namespace sixfold::server
