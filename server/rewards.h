#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "server/request.h"
#include "server/reward.h"

namespace sixfold::server {

// Gives the reward and returns what was really given: a hero the player has turns into that hero's souls, and
// a skin the player has into a skin ticket. One that would pass what can be held refuses the request, as
// gain() does, and so does equipment that finds no room in the armoury: nothing is sold for want of room.
Reward grant(const Catalogue& catalogue, Player& player, const Reward& reward);
inline Reward grant(Request& request, const Reward& reward) {
    return grant(request.catalogue, request.player, reward);
}

// Gives all of the rewards and returns what was really given, or gives none and returns nothing when one of
// them would pass what can be held or finds the armoury full.
std::optional<std::vector<Reward>> grantWhole(const Catalogue& catalogue, Player& player,
                                              std::span<const Reward> rewards);

// For what was earned and cannot be refused, such as a battle's prizes. Gives the reward when it can be held
// whole and returns what was really given; otherwise adds it to `kept`, for sendKept(), and returns it.
Reward grantOrKeep(const Catalogue& catalogue, Player& player, const Reward& reward,
                   std::vector<Reward>& kept);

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
