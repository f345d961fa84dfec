#pragma once

#include <map>
#include <string>

#include "server/form.h"
#include "server/player.h"
#include "server/random.h"
#include "server/refusal.h"
#include "server/reply.h"

namespace sixfold::server {

class Accounts;
struct Campaign;
struct Lobby;
struct Offers;

// What every handler works with, whether or not anyone is logged in.
struct OpenRequest {
    const Form& form;
    Seconds now;
    Random& random;
    Accounts& accounts;
    const Catalogue& catalogue;
    const Campaign& campaign;
    const Lobby& lobby;
    const Offers& offers;
};

// A request whose account was verified. Changes to `player` are saved unless the handler refuses.
struct Request : OpenRequest {
    Player& player;
};

// The handlers by file name. One that takes a Request runs only for a verified account.
struct Endpoints {
    using Handler = Reply (*)(Request&);
    using OpenHandler = Reply (*)(OpenRequest&);

    void add(const std::string& file, Handler handler) { guarded[file] = handler; }
    void add(const std::string& file, OpenHandler handler) { open[file] = handler; }

    bool has(const std::string& file) const { return guarded.contains(file) || open.contains(file); }

    std::map<std::string, Handler, std::less<>> guarded;
    std::map<std::string, OpenHandler, std::less<>> open;
};

}  // namespace sixfold::server
