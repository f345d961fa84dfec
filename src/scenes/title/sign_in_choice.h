#pragma once

#include <string>

#include "engine/node.h"

namespace sixfold::title {

class title;

/// Decides how the player signs in, runs the platform's sign-in, and builds the title screen for the outcome:
/// a start button for a platform, or the id and password panel for an account of the game. A platform
/// sign-in that fails falls back to the latter without a word.
class SignInChoice {
public:
    explicit SignInChoice(title& scene);

    void startPlatform();
    /// Records the sign-in, rebuilds the screen and checks the version.
    void setTitle();

    int loginType() const;
    /// Both are empty for an account of the game.
    std::string platformName() const;
    std::string nameOnPlatform() const;
    /// The line under the title that tells how the player signs in.
    void showPlatformLine();

private:
    void setPlatformChoose(int pType);
    void showPlatformChoose();
    void clickBtnGPGS();
    void clickBtnFacebook();
    void clickBtnDevice();
    void clickBtnChangePlatform();
    void setGuestLogin();

    void startGPGS();
    void endGPGS();
    void startFB();
    void endFB();
    void getFBName();
    void logOutOfPlatforms();

    void showTitle();
    /// Brings back the start button, or the account login panel, when something has taken it away.
    void updateTitle();
    void showGuestLogIn();
    void clickBtnLogin();

    void changeLang(int step);
    void delPrefs();

    title& scene_;
    Node& panelPlayform_;
    Node& panelPlatformLoading_;
    Node& panelLogIn_;
    bool bFBNameRequest_ = false;
    int setLang_ = 0;
};

}  // namespace sixfold::title
