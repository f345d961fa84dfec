#pragma once

#include "core/scene/scene_scp.h"
#include "scenes/common/hero_reveal.h"
#include "scenes/shop/quest_board.h"

namespace sixfold::quest {

/// Claims a finished quest and shows what it gave: a row of rewards, and an announcement for each new hero.
/// Closing the rewards reloads the board, on which the quest then shows as cleared and its successor opens.
class QuestClaim {
public:
    QuestClaim(sceneScp& scene, QuestBoard& board);

    void netQuestResult(const questStr& quest);

private:
    void requestQuestResult(const Reply& reply);
    void showQuestComplete(const RewardSlots& gData);
    void setQuestCompleteBase(int columns);
    void showResultGetList(const RewardSlots& gData);
    void clickBtnPopComplete();

    sceneScp& scene_;
    QuestBoard& board_;
    Node& popComplete_;
    heroRevealPopUp reveals_;
};

}  // namespace sixfold::quest
