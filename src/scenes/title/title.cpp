/*
 * Connects the title scene's buttons, back key and pop-ups to their handlers and decides where the
 * player goes when a pop-up closes. The handlers steer by two values: nowState, which is in front,
 * and beforeState, to which a confirmed pop-up returns.
 */
#include "scenes/title/title.h"

namespace sixfold::title {

title::title(SceneSetup setup)
    : sceneScp(std::move(setup),
               {ENUM_SCENE::TITLE, "Title", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG}) {
    bind("clickBtnExit", [this] { clickBtnExit(); });
    onStateFrame(MAIN, [this] { backdrop.updateBack(); });

    onBackKey(MAIN, [this] { clickBtnExit(); });
    for (const int state : {POPUP_PLATFORM_WARNING, POPUP_QUIT}) onBackKey(state, [this] { clickPop2No(); });
    for (const int state : {POPUP_UPDATE, POPUP_CHECK, POPUP_JOINOK})
        onBackKey(state, [this] { clickPop1(); });

    onPop1(POPUP_ERROR, [this] { confirmError(); });
    onPop1(POPUP_MSG, [this] { confirmMessage(); });
    onPop2Yes(POPUP_QUIT, [this] { Quit(); });
}

void title::onCreate() {
    game.music.playBgm(BGM_LIST::TITLE);
    signIn.startPlatform();
}

void title::onPop1Staying(int state, Action action) {
    onPop1(state, [this, action = std::move(action)] {
        panelPop1.show();
        action();
    });
}

void title::networkTimeOut(int nextState) {
    // OK must find the state that a transport error would have left behind.
    setState(nextState);
    sceneScp::networkTimeOut(nextState);
}

void title::clickBtnExit() {
    playClick();
    showPopUp2(ENUM_UI::NOTICE, ENUM_POPUP2::EXIT);
    setState(POPUP_QUIT);
}

void title::confirmError() {
    // An error over another state only returns there; over MAIN the pop-up is put back up and the
    // game quits.
    if (beforeState != MAIN) return setState(beforeState);
    panelPop1.show();
    Quit();
}

void title::confirmMessage() {
    // The state is restored first because the next test reads it: a message confirmed over MAIN
    // goes on to setTitle.
    setState(beforeState);
    if (nowState == MAIN) signIn.setTitle();
}

}  // namespace sixfold::title
