#pragma once

#include <filesystem>
#include <optional>

#include "core/reply.h"
#include "core/stores.h"
#include "server/game_server.h"

namespace sixfold::campaign {

using server::Form;
using server::Seconds;

// A new account on a server of its own, inside this process, on a clock that moves only when told to. Replies
// are read with the game's own readers.
class Session {
public:
    Session(const std::filesystem::path& catalogue, std::uint64_t seed);
    ~Session();

    Reply call(std::string_view endpoint, Form form = {});
    // Whether the server went along; for requests that succeed with the code 0.
    bool attempt(std::string_view endpoint, const Form& form) { return call(endpoint, form).code() == 0; }

    void wait(Seconds seconds) { now_ += seconds; }
    void sleepUntilTomorrow();
    // From 1.
    int day() const { return server::dayOf(now_) - server::dayOf(kFirstEvening) + 1; }

    // Holds the tables that came with the login.
    const Stores& stores() const { return stores_; }

private:
    static constexpr Seconds kFirstEvening = 20'458 * server::kDay + 18 * server::kHour;

    std::filesystem::path folder_;
    Seconds now_ = kFirstEvening;
    std::optional<server::GameServer> server_;
    Stores stores_;
};

}  // namespace sixfold::campaign
