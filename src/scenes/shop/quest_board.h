#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "scenes/shop/quest_records.h"

namespace sixfold::quest {

/// The quest board: a tab for each kind of quest that the list holds, and the quests of the chosen tab with
/// their progress and rewards. A finger resting on a reward shows what it is; a tap on a quest that is
/// ready hands it to `claim`.
class QuestBoard {
public:
    QuestBoard(sceneScp& scene, std::function<void(const questStr&)> claim);

    void netQuest();
    /// Redraws everything from the list it holds.
    void showQuestMain();

    const std::vector<questStr>& questData() const { return questData_; }
    int nowKind() const { return nowKind_; }

private:
    void requestQuest(const Reply& reply);
    void showQuestItem();
    void showNowSide();
    void showQuestNewItem(Node& row, const questStr& quest);
    void clickBtnQuestKind(int kind);
    void relayQuestTaps();
    void selectQuest(std::int64_t idx);
    Node& tab(int kind) const;

    sceneScp& scene_;
    std::function<void(const questStr&)> claim_;
    Node& panelMain_;
    ListView list_;
    std::vector<questStr> questData_;
    int nowKind_ = 0;
};

}  // namespace sixfold::quest
