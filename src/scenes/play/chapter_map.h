#pragma once

#include <functional>

#include "core/scene/scene_scp.h"
#include "scenes/play/map_data.h"

namespace sixfold::play {

/// The chapters on the world map, and the choice of the one that opens by itself when the player comes back.
class ChapterMap {
public:
    /// `open` runs when the player has put a chapter into `selectChapterIdx`.
    ChapterMap(sceneScp& scene, const MapData& map, std::function<void()> open);

    void showChapterItem();

    /// Selects the stage to go on with: the one just fought, or else the next of the campaign. False when the
    /// player last left from the bare map, which then stays.
    bool setAutoStage();

private:
    void saveChoice();

    sceneScp& scene_;
    Stores& stores_;
    const MapData& map_;
    Node& view_;
};

}  // namespace sixfold::play
