#pragma once

#include <algorithm>

#include "server/player.h"
#include "server/reply.h"

namespace sixfold::server {

// The player's name, story progress and ban, as the login and the lobby both report them.
inline Row standingRow(const Player& player, Seconds now) {
    constexpr int kBanReason = 74020;
    return {{"name", player.name},
            {"scenario", player.scenario},
            {"bBlack", player.bannedUntil > now},
            {"bCode", kBanReason},
            {"bTime", std::clamp<Seconds>(player.bannedUntil - now, 0, kLongestCountdown)}};
}

}  // namespace sixfold::server
