#pragma once

#include "scenes/shop/quest_board.h"
#include "scenes/shop/quest_claim.h"

namespace sixfold::quest {

/// The quest scene: the board of quests, from which a finished one is claimed.
class quest final : public sceneScp {
public:
    explicit quest(SceneSetup setup);

private:
    void onCreate() override;
    void onResume() override;

    QuestBoard board_;
    QuestClaim claim_;
};

}  // namespace sixfold::quest
