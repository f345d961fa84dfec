/*
 * Connects the parts of the stage map and carries the player from its opening to a battle. Opening
 * runs from initPlay through initValue and netPlay to requestPlay, which fills the stores and map_
 * before any part draws from them. The parts share that data and call each other through the
 * callbacks set up in the constructor. Starting a stage sends a second request, whose reply is
 * handed over to the next scene.
 */
#include "scenes/play/play_scene.h"

#include "scenes/common/play_start.h"
#include "scenes/common/wallet.h"
#include "scenes/play/scene_state.h"

namespace sixfold::play {
namespace {

constexpr SceneTable kTable{ENUM_SCENE::PLAY, "Play", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG};

// With scenario at 3, an untried stage whose start is 3 or 5 opens with its story, while a start
// of 2 does not. One earlier try is enough to skip it.
bool opensWithUntoldStory(const battle::stage& stage, int scenario) {
    return stage.start != kNone && stage.start >= scenario && stage.tryCnt == 0;
}

}  // namespace

// The parts keep references to map_ and map_.terms, so map_ has to be declared before them.
// readMap assigns new contents to the same object, which keeps those references valid.
PlayScene::PlayScene(SceneSetup setup)
    : sceneScp(std::move(setup), kTable),
      panelMain_(root()["panelMain"]),
      stages_(*this, map_),
      chapters_(*this, map_, [this] { stages_.open(); }),
      dungeons_(*this, map_, [this] { stages_.open(); }),
      freePasses_(*this, map_.terms, [this] { showBalances(); }),
      tutorial_(*this, [this] { restart(); }) {
    bind("clickBtnStart", [this] { clickBtnStart(); });
    for (const int state : {MAIN, DUNGEON}) onBackKey(state, [this] { clickBtnBack(); });
}

void PlayScene::onResume() {
    // Reloads in the plain map state only; a resume in DUNGEON, for example, sends nothing.
    if (nowState == MAIN) netPlay();
}

void PlayScene::initPlay() {
    beforeState = nowState = MAIN;
    if (stores.beforeScene == ENUM_SCENE::BATTLE || stores.beforeScene == ENUM_SCENE::TALK) {
        game.music.playBgm(BGM_LIST::MAIN);
    }
    initValue();
    netPlay();
}

void PlayScene::initValue() {
    // A choice survives only the way back from a battle, and only with a chapter selected.
    // setAutoStage then finds the stage just fought still in selectStageIdx.
    const bool keepsChoice = stores.beforeScene == ENUM_SCENE::BATTLE && stores.selectChapterIdx != kNone;
    if (!keepsChoice) {
        stores.selectChapterIdx = kNone;
        stores.selectDifficult = 0;
        stores.selectStageIdx = kNone;
    }
    if (!stores.bTutoData) stores.initTutoData(game.settings);
}

void PlayScene::restart() {
    game.InitScene(ENUM_SCENE::PLAY);
    // Both panels go away until the new reply shows the ones that its mode needs.
    panelMain_.hide();
    root()["panelDungeon"].hide();
    initPlay();
}

void PlayScene::netPlay() {
    request("0900_play.php", accountForm().add("kind", stores.playKind), MAIN,
            [this](const Reply& reply) { requestPlay(reply); });
}

void PlayScene::requestPlay(const Reply& reply) {
    if (refusedToOpen(reply)) return;
    readMap(reply, stores, map_);
    // Must come before the dungeon branch: it shows the chapter view, which showDungeon then hides
    // again.
    showPlayMain();

    bool preselected = false;
    if (inDungeonMode(stores)) {
        setState(DUNGEON);
        dungeons_.showDungeon();
    } else {
        capLastStage();
        preselected = chapters_.setAutoStage();
    }

    // A due tutorial takes precedence, and the preselected stage list then stays closed. In
    // dungeon mode preselected is still false, so no list opens by itself.
    if (stores.checkTutoData(game.settings)) {
        tutorial_.setTutorial();
    } else if (preselected) {
        stages_.open();
    }
}

void PlayScene::capLastStage() {
    Settings& settings = game.settings;
    const int maxStage = stores.mData.maxStage;
    // A missing setting reads as maxStage and is left unwritten. With maxStage 12, a stored 15 is
    // lowered to 12.
    if (settings.getInt(myPrefs::uLastStage, maxStage) > maxStage)
        settings.saveInt(myPrefs::uLastStage, maxStage);
}

void PlayScene::showPlayMain() {
    showWallet(panelMain_.show()["Top"], stores.mData);
    chapters_.showChapterItem();
}

void PlayScene::showBalances() {
    showWallet(panelMain_["Top"], stores.mData);
    dungeons_.showFreePasses();
}

void PlayScene::clickBtnStart() {
    // Looked up before anything is paid: without its record there could be no battle.
    const stageStr* stage = selectedStage(stores);
    if (!stage) return;
    playClick();
    netPlayStart(*stage);
}

void PlayScene::netPlayStart(const battle::stage& stage) {
    // The lambda holds its own copy of the stage, as the list it came from may be replaced before
    // the reply arrives.
    request(kPlayStartEndpoint, playStartForm(game), STAGE,
            [this, stage](const Reply& reply) { requestPlayStart(reply, stage); });
}

void PlayScene::requestPlayStart(const Reply& reply, const battle::stage& stage) {
    if (refused(reply)) return;
    // Filled before the branch below, because the battle needs it whether or not a story comes
    // first.
    stores.handOver = readPlayStart(reply, stage);
    stores.bTest = false;
    stores.bTutorial = false;
    if (!opensWithUntoldStory(stage, stores.scenario)) return sceneMove("030_battle");

    // Moves the story on to this stage's start; nextScene names the battle as what follows the
    // talk.
    stores.scenario = stage.start;
    stores.bReview = false;
    stores.nextScene = "030_battle";
    sceneMove("020_talk");
}

}  // namespace sixfold::play
