/*
 * Ties the lobby's panels to the scene: it binds the buttons that lead elsewhere, starts the first
 * load, and passes frames and pop-up answers on. Entering loads the record, with the base data
 * first if that is absent. A push message waits in the stores until a frame in the MAIN state
 * takes it up, and confirming it loads the record again.
 */
#include "scenes/main/main_scene.h"

#include "core/numbers.h"

namespace sixfold::main {
namespace {

using namespace SCENE_STATE;

constexpr SceneTable kTable{ENUM_SCENE::MAIN, "Main", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG};

constexpr std::pair<const char*, const char*> kSceneButtons[]{
    {"clickBtnUnit", "050_unit"},     {"clickBtnInventory", "080_inven"}, {"clickBtnArmory", "090_equip"},
    {"clickBtnSummon", "070_summon"}, {"clickBtnQuest", "110_quest"},     {"clickBtnShop", "060_shop"},
};
constexpr std::pair<const char*, int> kMapButtons[]{{"clickBtnStage", PLAY_KIND::STAGE},
                                                    {"clickBtnDungeon", PLAY_KIND::DUNGEON}};

/// The menu scenes leave the lobby's tune playing.
bool hasOwnMusic(int scene) {
    return scene == ENUM_SCENE::TITLE || scene == ENUM_SCENE::TALK || scene == ENUM_SCENE::BATTLE;
}

}  // namespace

MainScene::MainScene(SceneSetup setup) : Lobby(std::move(setup), kTable) {
    bindSceneButtons();
    bind("clickBtnExit", [this] { clickBtnExit(); });
    onBackKey(MAIN, [this] { clickBtnExit(); });
    onBackKey(POPUP_QUIT, [this] { clickPop2No(); });
    onPop2Yes(POPUP_QUIT, [this] { game.device.quit(); });
    onStateFrame(MAIN, [this] { checkFcmMsg(); });
    onPop1(POPUP_MSG, [this] { confirmMessage(); });
}

void MainScene::bindSceneButtons() {
    for (const auto& [action, scene] : kSceneButtons) {
        // The scene's name is copied into the handler, since the loop's own variable is gone when
        // the button is pressed.
        bind(action, [this, scene = scene] {
            playClick();
            sceneMove(scene);
        });
    }
    for (const auto& [action, kind] : kMapButtons) {
        bind(action, [this, kind = kind] {
            playClick();
            // Both map buttons open the same scene, so the kind has to be stored before the move
            // to tell them apart.
            stores.playKind = kind;
            sceneMove("100_play");
        });
    }
    // These three lead nowhere in this edition.
    for (const char* action : {"clickBtnBook", "clickBtnArena", "clickBtnPvp"})
        bind(action, [this] { playClick(); });
}

void MainScene::onCreate() {
    if (!stores.bTutoData) stores.initTutoData(game.settings);
    // Coming from a menu scene, the tune is already playing and is not started again.
    if (hasOwnMusic(stores.beforeScene)) game.music.playBgm(BGM_LIST::MAIN);
    screen_.slideIn.initMainAni();
    if (stores.base.bBaseData) {
        load_.netMain();
    } else {
        load_.netUnitBase();
    }
}

void MainScene::onFrame() {
    // The slide-in and the stamina clock stand still while the scene or a request is loading.
    if (nowState != SCENELOADING && nowState != NETLOADING) screen_.update();
}

void MainScene::onResume() {
    // A return to the game reloads the record only when no panel or pop-up is open, so none is
    // disturbed.
    if (nowState != MAIN) return;
    screen_.hero.closeTalk();
    netMain();
}

void MainScene::showPopHeroes(std::span<const Reward> received) {
    heroes_.showHeroesOf(received, heroRevealPopUp::Unpictured::Announce);
}

void MainScene::clickBtnExit() {
    playClick();
    showPopUp2(ENUM_UI::NOTICE, ENUM_POPUP2::EXIT);
    setState(POPUP_QUIT);
}

void MainScene::findEvent(int idx) {
    playClick();
    // The icon passes an id, which is looked up in the present list; an id no longer there does
    // nothing. Taps outside the MAIN state click but open nothing.
    const eventData* event = findRow(mEvent, &eventData::idx, idx);
    if (!event || nowState != MAIN) return;
    if (event->kind == eventData::kBoard) board_.openEvent(*event);
    if (event->kind == eventData::kPackage) package_.open(*event);
}

void MainScene::checkFcmMsg() {
    if (!stores.fcmMessage) return;
    // Keeps the text being shown, so that confirmMessage can tell it from one that arrives
    // meanwhile.
    shownPush_ = stores.fcmMessage;
    setState(POPUP_MSG);
    showPopUp1(ENUM_UI::NOTICE, *shownPush_);
}

void MainScene::confirmMessage() {
    // Comes first because the branches below test the state that lay under the message.
    setState(beforeState);
    // Emptying shownPush_ here makes the next plain message take the other branches, which refresh
    // the shop or the post beneath it.
    if (const auto push = std::exchange(shownPush_, std::nullopt)) {
        // One that came while this one was being read is still to be shown.
        if (stores.fcmMessage == push) stores.fcmMessage.reset();
        netMain();
    } else if (nowState == CASHSHOP || nowState == EVENT_PACKAGE) {
        goods_.netCashShop();
    } else if (nowState == POST) {
        post_.netPost();
    }
}

}  // namespace sixfold::main
