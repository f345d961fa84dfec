#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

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

// Whether an endpoint has a new password hashed before its turn. Argon2 is slow on purpose, so only those
// that set one may: any other would let a client spend the server's time just by sending a password twice.
enum class Hashing { kNone, kNewPassword };

// The handlers by file name. One that takes a Request runs only for a verified account.
struct Endpoints {
    using Handler = Reply (*)(Request&);
    using OpenHandler = Reply (*)(OpenRequest&);

    void add(const std::string& file, Handler handler, Hashing hashing = Hashing::kNone) {
        guarded[file] = handler;
        if (hashing == Hashing::kNewPassword) settingPassword.insert(file);
    }
    void add(const std::string& file, OpenHandler handler, Hashing hashing = Hashing::kNone) {
        open[file] = handler;
        if (hashing == Hashing::kNewPassword) settingPassword.insert(file);
    }

    bool has(const std::string& file) const { return guarded.contains(file) || open.contains(file); }
    bool setsPassword(std::string_view file) const { return settingPassword.contains(file); }

    std::map<std::string, Handler, std::less<>> guarded;
    std::map<std::string, OpenHandler, std::less<>> open;
    std::set<std::string, std::less<>> settingPassword;
};

}  // namespace sixfold::server
