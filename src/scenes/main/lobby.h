#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/scene/scene_scp.h"
#include "scenes/common/reward.h"

namespace sixfold::main {

namespace SCENE_STATE {
constexpr int MAIN = 0, ATT = 1, ATT_OK = 2, STAMINA_BUY = 3, WEALTH = 4, POST = 5, POST_GET = 6,
              POST_GET_ALL = 7, CASHSHOP = 8, CASHSHOP_BUY = 9, CONFIG = 10, CONFIG_BREAK_WARNING = 11,
              CONFIG_BREAK_POPUP = 12, CONFIG_BREAK_COMPLETE = 13, CONFIG_DELETE_WARNING = 14,
              CONFIG_DELETE_POPUP = 15, CONFIG_DELETE_COMPLETE = 16, CONFIG_LINKING = 17, EVENT_PACKAGE = 18,
              SCENELOADING = 22, NETLOADING = 23, POPUP_ERROR = 24, POPUP_MSG = 25, POPUP_BLACK = 26,
              POPUP_RATING = 27, POPUP_QUIT = 28;
}

/// A row of rewards in the post and the shop has five places, 175 apart about its centre.
constexpr int kRewardPlaces = 5;
constexpr float kRewardPitch = 175;

/// An event, whose icon opens an attendance board or a package of the shop's goods.
struct eventData {
    static constexpr int kBoard = 1, kPackage = 2;

    int idx = 0;
    int name = 0;
    std::string icon;
    int iconName = 0;
    int kind = 0;
    /// Which board.
    int type = 0;
    /// Of a package: up to three goods, and whether each is on offer.
    std::array<int, 3> aIdx{};
    std::array<int, 3> val{};

    // A board keeps other things in the same two arrays.
    int columns() const { return aIdx[0]; }
    bool rewardWaits() const { return val[0] == 1; }
    int today() const { return val[1]; }
};

/// One day of the attendance board `aType`.
struct attData {
    int aType = 0;
    int day = 0;
    Reward reward;
};

/// The lobby as its panels see it: the scaffold, what the last load brought besides the player's record, and
/// the few things that one panel asks of the others.
class Lobby : public sceneScp {
public:
    using sceneScp::sceneScp;

    /// Loads the player's record anew.
    virtual void netMain() = 0;
    /// Draws the lobby screen from the record.
    virtual void showMain() = 0;
    /// Presents the heroes among what was just received, over everything else.
    virtual void showPopHeroes(std::span<const Reward> received) = 0;

    std::vector<eventData> mEvent;
    std::vector<attData> att;
    /// A quest's reward waits.
    bool achieveQuest = false;
};

}  // namespace sixfold::main
