#pragma once

#include <span>
#include <string>

#include "server/request.h"
#include "server/reward.h"

namespace sixfold::server {

// Gives the reward and returns what was really given: a hero the player has turns into that hero's souls, a
// skin the player has into a skin ticket, and equipment that finds the armoury full into its sale price. One
// that would pass what can be held refuses the request, as gain() does.
Reward grant(const Catalogue& catalogue, Player& player, const Reward& reward);
inline Reward grant(Request& request, const Reward& reward) {
    return grant(request.catalogue, request.player, reward);
}

inline constexpr std::size_t kRewardSlots = 5;

// How the client shows a reward.
struct RewardLook {
    int type;
    int id;
    int name;  // text id
    int ex;    // text id of the description; for a hero, the grade
    std::string img;
    int amount;
};

inline const RewardLook kNoReward{kNone, kNone, kNone, kNone, "-1", 0};

RewardLook describe(const Catalogue& catalogue, const Reward& reward);

// "gType", "gIdx", "gName", "gEx", "gImg" and "gAmount", each followed by `suffix`.
Row rewardRow(const Catalogue& catalogue, const Reward& reward, const std::string& suffix = "");
// The five slots "gType1" to "gAmount5"; those beyond `rewards` are empty.
Row rewardSlots(const Catalogue& catalogue, std::span<const Reward> rewards);

}  // namespace sixfold::server
