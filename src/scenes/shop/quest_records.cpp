/*
 * Turns quest replies into records and answers the questions the board asks about them: which tabs
 * exist, which rows a tab shows and whether a claim is waiting. The readers return new values and
 * leave the player passed in unchanged, so the caller decides when to keep the result. The queries
 * work on a borrowed list and store nothing.
 */
#include "scenes/shop/quest_records.h"

#include <algorithm>

#include "scenes/common/sorts.h"
#include "scenes/common/wallet.h"

namespace sixfold::quest {
namespace {

const Fields<questStr> kQuestFields{{"idx", &questStr::idx},
                                    {"name", &questStr::name},
                                    {"ex", &questStr::ex},
                                    {"kind", &questStr::kind},
                                    {"type", &questStr::type},
                                    {"before", &questStr::before},
                                    {"aCnt", &questStr::aCnt},
                                    {"state", &questStr::state},
                                    {"aNow", &questStr::aNow},
                                    {"clearCnt", &questStr::clearCnt},
                                    {"initCnt", &questStr::initCnt},
                                    Field<questStr>([](questStr& quest, const Reply& row) {
                                        // Rewards are not a single column, so this field gets the
                                        // whole row and fills all the slots from it.
                                        quest.rewards = readRewardSlots(row, {.gEx = true});
                                    })};

// Quest replies update stamina along with the wallet. Player fields outside this set keep the
// values of the record passed in.
Fields<mainstr> holdingFields() {
    return walletFields().with({{"stamina", &mainstr::stamina}});
}

}  // namespace

QuestList readQuestList(const Reply& reply, const mainstr& player) {
    return {.player = reply["data"][0].read(holdingFields(), player),
            .quests = reply["quest"].list(kQuestFields)};
}

QuestPrize readQuestPrize(const Reply& reply, const mainstr& player) {
    // The same first row carries both the wallet and the rewards, hence the two reads from it.
    const Reply data = reply["data"][0];
    return {.player = data.read(holdingFields(), player), .rewards = readRewardSlots(data, {.gIdx = true})};
}

void sortAscQuestIdx(std::vector<questStr>& quests) {
    sortAsc(quests, &questStr::idx);
}

bool checkQuestKindArchive(std::span<const questStr> quests, int kind) {
    return std::ranges::any_of(quests, [kind](const questStr& quest) {
        return quest.kind == kind && quest.state == QUEST_STATE::CLAIMABLE;
    });
}

// A predecessor that is not in the list counts as not cleared, so the quest that names it stays
// hidden.
bool checkQuestBeforeClear(std::span<const questStr> quests, int before) {
    return before == -1 || std::ranges::any_of(quests, [before](const questStr& quest) {
               return quest.idx == before && quest.state == QUEST_STATE::CLEARED;
           });
}

// Kinds without a tab are dropped and repeats are skipped: kinds 2, 0, 2, 7 give 2, 0. The result
// has at most kKinds entries, which keeps the linear search cheap.
std::vector<int> tabOrder(std::span<const questStr> quests) {
    std::vector<int> kinds;
    for (const questStr& quest : quests) {
        if (quest.hasTab() && std::ranges::count(kinds, quest.kind) == 0) kinds.push_back(quest.kind);
    }
    return kinds;
}

// The first pass collects open quests, the second cleared ones. Say quest 1 is cleared, 2 follows
// 1 and 3 follows 2, both running: the rows are 2, 1, and 3 stays hidden until 2 is cleared. The
// pointers lead into the caller's list and die with its elements.
std::vector<const questStr*> visibleQuests(std::span<const questStr> quests, int kind) {
    std::vector<const questStr*> rows;
    for (const bool cleared : {false, true}) {
        for (const questStr& quest : quests) {
            if (quest.kind == kind && (quest.state == QUEST_STATE::CLEARED) == cleared &&
                checkQuestBeforeClear(quests, quest.before))
                rows.push_back(&quest);
        }
    }
    return rows;
}

}  // namespace sixfold::quest
