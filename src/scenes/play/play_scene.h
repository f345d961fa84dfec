#pragma once

#include "core/scene/scene_scp.h"
#include "scenes/play/chapter_map.h"
#include "scenes/play/dungeon_list.h"
#include "scenes/play/free_pass_sale.h"
#include "scenes/play/map_data.h"
#include "scenes/play/map_tutorial.h"
#include "scenes/play/stage_panel.h"

namespace sixfold::play {

/// The stage map. By `playKind` it opens on the campaign's chapters or on the dungeons; either leads to a
/// list of stages, and from there to a battle, or first to the story that comes before it.
class PlayScene : public sceneScp {
public:
    explicit PlayScene(SceneSetup setup);

private:
    void onCreate() override { initPlay(); }
    void onResume() override;

    void initPlay();
    void initValue();
    void restart();

    void netPlay();
    void requestPlay(const Reply& reply);
    void capLastStage();
    void showPlayMain();
    void showBalances();

    void clickBtnStart();
    void netPlayStart(const battle::stage& stage);
    void requestPlayStart(const Reply& reply, const battle::stage& stage);

    MapData map_;
    Node& panelMain_;
    StagePanel stages_;
    ChapterMap chapters_;
    DungeonList dungeons_;
    FreePassSale freePasses_;
    MapTutorial tutorial_;
};

}  // namespace sixfold::play
