/*
 * Steps through the lines of one tutorial and then leaves the map's normal flow. A tap only sets a
 * flag, and the next frame in the TUTORIAL state turns the line. A tap on the last line moves on
 * to the unit scene or, for the dungeon tutorial, reopens the map in dungeon mode.
 */
#include "scenes/play/map_tutorial.h"

#include "core/numbers.h"
#include "scenes/play/map_data.h"
#include "scenes/play/scene_state.h"

namespace sixfold::play {
namespace {

/// The last line of each tutorial that the map shows.
constexpr std::array kLastSteps{2, 2, 1, 2, 4};
// Counts from 0, so this is the fifth tutorial.
constexpr int kDungeonTutorial = 4;

}  // namespace

MapTutorial::MapTutorial(sceneScp& scene, std::function<void()> restart)
    : scene_(scene),
      stores_(scene.stores),
      restart_(std::move(restart)),
      panel_(scene, scene["panelTutorial"], [this] { clickBtnTutorial(); }) {
    scene.onBackKey(TUTORIAL, [this] { clickBtnTutorial(); });
    scene.onStateFrame(TUTORIAL, [this] { updateTutorial(); });
}

void MapTutorial::setTutorial() {
    scene_.setState(TUTORIAL);
    stores_.tutoNum = 0;
    tutoCorrect_ = false;
    panel_.showTutorial(stores_.nowTutoIdx, stores_.tutoNum);
}

void MapTutorial::clickBtnTutorial() {
    // An index outside the table, such as kNone, makes the tap do nothing.
    const int* lastStep = elementAt(kLastSteps, stores_.nowTutoIdx);
    if (!lastStep) return;
    if (stores_.tutoNum < *lastStep) {
        tutoCorrect_ = true;
    } else if (stores_.nowTutoIdx == kDungeonTutorial) {
        leadToDungeons();
    } else {
        scene_.sceneMove("050_unit");
    }
}

void MapTutorial::updateTutorial() {
    if (std::exchange(tutoCorrect_, false)) panel_.showTutorial(stores_.nowTutoIdx, ++stores_.tutoNum);
}

void MapTutorial::leadToDungeons() {
    // The switch, the index and playKind must be set before restart_, since the reopened map
    // checks the tutorials again and asks the server for the kind in playKind.
    scene_.game.settings.saveInt(myPrefs::tuto[kDungeonTutorial], 1);
    stores_.nowTutoIdx = kNone;
    stores_.playKind = PLAY_KIND::DUNGEON;
    panel_.hide();
    restart_();
}

}  // namespace sixfold::play
