#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/player_record.h"
#include "core/reply.h"
#include "scenes/common/reward.h"

namespace sixfold::quest {

enum SCENE_STATE { MAIN, POP_COMPLETE, GUIDE, SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG };

/// The tabs of the board; a quest of any other kind is on none of them.
constexpr int kKinds = 5;

namespace QUEST_STATE {
constexpr int RUNNING = 0, CLAIMABLE = 1, CLEARED = 2;
}

/// One quest as the board lists it. A quest shows only once the quest before it has been cleared, so the
/// board walks each chain one step at a time.
struct questStr {
    int idx = 0;
    int name = -1;
    /// A format whose {0} is the target.
    int ex = -1;
    int kind = 0;
    int type = 0;
    int before = -1;
    int aCnt = 0;
    int state = QUEST_STATE::RUNNING;
    int aNow = 0;
    int clearCnt = 0;
    int initCnt = 0;
    RewardSlots rewards;

    bool hasTab() const { return kind >= 0 && kind < kKinds; }
};

/// Everything that a list reply says, read in full before any of it is kept.
struct QuestList {
    mainstr player;
    std::vector<questStr> quests;
};

/// Throws UnreadableReply on any fault, having changed nothing.
QuestList readQuestList(const Reply& reply, const mainstr& player);

/// What a claim gave, in its five slots, and the wallet after it.
struct QuestPrize {
    mainstr player;
    RewardSlots rewards;
};

QuestPrize readQuestPrize(const Reply& reply, const mainstr& player);

/// By id, lowest first; quests with the same id come out in reverse order.
void sortAscQuestIdx(std::vector<questStr>& quests);

/// Whether some quest of that kind waits to be claimed.
bool checkQuestKindArchive(std::span<const questStr> quests, int kind);
/// Whether a quest that follows `before` may show: there is none before it, or that one is cleared.
bool checkQuestBeforeClear(std::span<const questStr> quests, int before);

/// The kinds that have tabs, in the order in which they first occur.
std::vector<int> tabOrder(std::span<const questStr> quests);
/// The rows of a tab: those still open, then the cleared ones, each group in list order.
std::vector<const questStr*> visibleQuests(std::span<const questStr> quests, int kind);

}  // namespace sixfold::quest
