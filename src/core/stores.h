#pragma once

#include <string>
#include <vector>

#include "core/base_data.h"
#include "core/battle_records.h"
#include "core/global_scp.h"
#include "core/player_record.h"
#include "core/stage_record.h"

namespace sixfold {

class Reply;

/// The modes of the stage map.
namespace PLAY_KIND {
constexpr int STAGE = 0, DUNGEON = 1;
}

/// Everything that one scene leaves for the next. No scene includes another: they meet only here.
struct Stores : globalScp {
    /// Replaces `base`, and the rows of `soldierTypes` that it names, from a login reply whatever its result
    /// code. When it throws UnreadableReply, nothing has changed.
    void loadBaseData(const Reply& reply);

    mainstr mData;
    BaseData base;
    battle::TypeTables soldierTypes;

    // For the story scene: whether it replays earlier stories, and the scene it loads when it ends.
    bool bReview = true;
    std::string nextScene;

    // For the stage map. The end of a battle writes the choice back, so that the map reopens on it.
    int playKind = PLAY_KIND::STAGE;
    int selectChapterIdx = 0;
    int selectDifficult = 0;
    int selectStageIdx = 0;
    int selectDungeon = 0;
    /// The stages or floors that the map last listed. The result of a battle looks up what a retry costs.
    std::vector<stageStr> stageData;

    // For the battle: the tutorial comes before the built-in test battle, and that before `handOver`.
    bool bTutorial = false;
    bool bTest = true;
    battle::HandOver handOver;
};

}  // namespace sixfold
