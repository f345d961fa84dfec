#pragma once

#include "scenes/common/speech_bubble.h"
#include "scenes/main/lobby.h"

namespace sixfold::main {

/// The hero who stands in the lobby: the portrait in either of its two pictures, the speech bubble, and the
/// button that calls another hero forward.
class MainHero {
public:
    explicit MainHero(Lobby& lobby);

    void show();
    /// Whether a portrait has been shown during this visit.
    bool hasAppeared() const { return showHero_; }
    void closeTalk() { talk_.close(); }

private:
    void showPortrait();
    void clickBtnChangeHeroImg();

    void clickBtnHeroTalk();

    void clickBtnChangeRandomHero();
    void netMainHeroChange();
    void requestMainHeroChange(const Reply& reply);

    Lobby& lobby_;
    mainstr& player_;
    Node& panel_;
    SpeechBubble talk_;
    bool showHero_ = false;
    /// 0 for the first picture, 1 for the battle-worn one.
    int nowChoiceImg_ = 0;
};

}  // namespace sixfold::main
