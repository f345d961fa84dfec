#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/form.h"
#include "server/local_server.h"
#include "server/request.h"

namespace sixfold::server {

class DataFolder;

// The game's rules over its saves, with no network in between: tests and tools call it directly. Requests
// run one at a time, each as one transaction, so a refusal or a failure changes nothing.
class GameServer {
public:
    // Thrown for a request that had not begun when the server closed; it has changed nothing.
    struct Closed : std::runtime_error {
        Closed() : std::runtime_error("The server is closing") {}
    };

    explicit GameServer(const ServerOptions& options);
    ~GameServer();

    // The JSON reply of an endpoint such as "0400_main.php". Throws std::out_of_range for an unknown one, and
    // Closed once closed.
    std::string handle(std::string_view endpoint, const Form& form);
    // The same for a form as it comes over the wire.
    std::string handleBody(std::string_view endpoint, std::string_view body);

    // Changes, or just looks at, the saved player of the account that the form names.
    void withPlayer(const Form& account, const std::function<void(Player&)>& use);

    // Begins no request from now on. The one being carried out is finished; those that wait for their turn,
    // or to hash a password, are turned away at once.
    void close();

    const Endpoints& endpoints() const;
    const Catalogue& catalogue() const;
    const Campaign& campaign() const;
    const Lobby& lobby() const;
    const DataFolder& dataFolder() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sixfold::server
