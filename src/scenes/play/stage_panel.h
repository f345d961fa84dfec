#pragma once

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "scenes/play/stage_detail.h"

namespace sixfold::play {

/// The stages of one chapter, with a tab for each difficulty, or the floors of one dungeon. The selected one
/// shows in detail beside the list.
class StagePanel {
public:
    StagePanel(sceneScp& scene, const MapData& map);

    /// Enters STAGE on the selected chapter or dungeon.
    void open();

private:
    bool isListed(const stageStr& stage) const;
    void showStage();
    void showDifficult();
    void showStageList();
    void showStageItem(Node& item, const stageStr& stage) const;
    void showSelection();
    void clickBtnStageDiff(int difficult);
    void clickBtnStageBack();

    sceneScp& scene_;
    Stores& stores_;
    Node& panel_;
    ListView list_;
    StageDetail detail_;
};

}  // namespace sixfold::play
