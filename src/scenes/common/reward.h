#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/node.h"

// Rewards as quests, summons, drops, attendance, post and shops send and show them. Their layout pieces, in
// common/rewards:
//
//     <attachments name="Attach"/>      a row that showAttachments() fills with reward icons
//     <reward-icon name="attItem"/>     one such icon, as a template of the scene's own: showRewardIcon()
//     <reward-cell name="GetItem"/>     a template for a grid of things received: showRewardCell()
//
// A finger that rests on an icon shows its card, once relayRewardCards() has been called for the list.

namespace sixfold {

class Reply;
class sceneScp;
class Texts;

/// The reward type codes that are not wealth.
namespace REWARD_TYPE {
constexpr int NONE = -1, HERO = 10, EQUIP = 20, ITEM = 30, SKIN = 40;
}

struct Reward {
    int gType = REWARD_TYPE::NONE;
    int gIdx = 0;
    /// The text id of its name; -1 for none.
    int gName = -1;
    /// The text id of its description; for a hero, the grade.
    int gEx = 0;
    /// A picture's name, or for wealth the icon's number; "-1" for none.
    std::string gImg = "-1";
    int gAmount = 0;
    /// 1 when it was received as it is, and not replaced by something else.
    int gState = 0;

    bool empty() const { return gType == REWARD_TYPE::NONE; }
};

using RewardSlots = std::array<Reward, 5>;

/// Which keys a reply has besides "gType", "gName", "gImg" and "gAmount".
struct RewardKeys {
    bool gIdx = false;
    bool gEx = false;
    bool gState = false;
};

/// `readReward(row, {.gIdx = true})`
Reward readReward(const Reply& row, RewardKeys keys);
/// The same from keys that end in 1 to 5. Empty slots keep their places.
RewardSlots readRewardSlots(const Reply& row, RewardKeys keys);

/// Shows the picture that the type code picks, or hides `image` when there is none. Returns which.
bool showRewardPicture(Node& image, int gType, std::string_view gImg);
/// Empty for -1.
std::string rewardName(const Texts& texts, int gName);

/// Writes "Img", or "TextGet" in its place, "TextAmount" and the card "Detail".
void showRewardIcon(Node& icon, const Texts& texts, const Reward& reward);
/// Writes "Pot/Img", "Name" and, for what is counted, "Cnt".
void showRewardCell(Node& cell, const Texts& texts, const Reward& reward);

/// Fills `row` with an icon "Attach_<owner>_<slot>" for each slot that is not empty, from its left edge. The
/// icons are as large as the row is high.
void showAttachments(const sceneScp& scene, Node& row, std::int64_t owner, const RewardSlots& slots);

/// Where the card of a held icon shows, from the icon's centre.
using CardPlace = std::function<Vec2(const Node& icon)>;
/// The place where the icon's own "Detail" rests.
Vec2 restingPlace(const Node& icon);

/// While an icon below `area` is held, its card shows as the child "Detail" of `layer`, where no list clips
/// it: at `place`, or without one above the icon, or below it where the screen ends. Call it once; it
/// outlasts rebuilds of the list.
void relayRewardCards(Node& area, Node& layer, std::string prefix = "Attach_", CardPlace place = {});
/// Removes that card, for when its icon goes while it is held.
void putAwayRewardCard(Node& layer);

}  // namespace sixfold
