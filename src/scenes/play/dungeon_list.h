#pragma once

#include <functional>

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "scenes/play/map_data.h"

namespace sixfold::play {

/// A card for each dungeon, and the player's passes. While the cards show, it counts down to the next pass of
/// each dungeon by itself.
class DungeonList {
public:
    /// `open` runs when the player has put a dungeon into `selectDungeon`.
    DungeonList(sceneScp& scene, const MapData& map, std::function<void()> open);

    void showDungeon();
    void showFreePasses();

private:
    void showDungeonItem();
    void showEntryCosts();
    void dungeonUpdateTimer();
    void showCountdowns();
    Node& cardOf(const stageStr& floor) const;

    sceneScp& scene_;
    mainstr& player_;
    const MapData& map_;
    Node& panel_;
    ListView cards_;
    /// The first floor of each dungeon, which stands for it.
    std::vector<stageStr> entrances_;
};

}  // namespace sixfold::play
