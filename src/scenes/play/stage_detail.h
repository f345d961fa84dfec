#pragma once

#include <string>

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "scenes/play/map_data.h"

namespace sixfold::play {

/// Chapter and place within it, as in "2-8".
std::string stageNumber(const Texts& texts, const stageStr& stage);
std::string difficultyName(const Texts& texts, const stageStr& stage);
/// Empty before the first rank.
std::string rankName(const Texts& texts, const stageStr& stage);

/// All there is to know before a battle: both armies, the loot, the player's record and the cost. It only
/// marks the start button of a stage that seems out of reach; the server decides.
class StageDetail {
public:
    StageDetail(sceneScp& scene, const MapData& map);

    /// Shows the selected stage, or asks for one.
    void showStageDetail();

private:
    void showTitle(const stageStr& stage);
    void showMyUnitItem();
    void showEnemyUnitItem(const stageStr& stage);
    void showUnit(Node& item, const unitStr& unit, int level) const;
    void showRewards(const stageStr& stage);
    void showGetItem(const stageStr& stage);
    void showRankItem(const stageStr& stage);
    void showRecord(const stageStr& stage);

    sceneScp& scene_;
    const Texts& texts_;
    const MapData& map_;
    Node& page_;
    ListView myUnits_;
    ListView enemyUnits_;
    ListView drops_;
};

}  // namespace sixfold::play
