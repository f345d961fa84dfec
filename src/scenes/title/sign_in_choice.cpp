/*
 * Settles how the player signs in and shows the title accordingly. The choice lives in the
 * settings as the login type, and the methods read it back from there instead of keeping a copy. A
 * platform sign-in is started under a loading state, whose frame handler waits for the platform to
 * finish; success and failure both end in setTitle, which falls back to GUEST when no id came
 * back. Once the title is shown, the login's game check follows. In MAIN a frame handler completes
 * the title as late data arrives.
 */
#include "scenes/title/sign_in_choice.h"

#include "core/log.h"
#include "core/scene/widgets.h"
#include "scenes/title/title.h"

namespace sixfold::title {
namespace {

// Both types are served by the same gpgs object, so they share starting, id and name.
bool isPlayGames(int loginType) {
    return loginType == GOOGLEPLAY || loginType == GAMECENTER;
}

}  // namespace

SignInChoice::SignInChoice(title& scene)
    : scene_(scene),
      panelPlayform_(scene["panelPlayform"]),
      panelPlatformLoading_(scene["panelPlatformLoading"]),
      panelLogIn_(scene["panelLogIn"]) {
    scene.bind("clickBtnGPGS", [this] { clickBtnGPGS(); });
    scene.bind("clickBtnFacebook", [this] { clickBtnFacebook(); });
    scene.bind("clickBtnDevice", [this] { clickBtnDevice(); });
    scene.bind("clickBtnChangePlatform", [this] { clickBtnChangePlatform(); });
    scene.bind("clickBtnLogin", [this] { clickBtnLogin(); });
    scene.bind("clickBtnLangDown", [this] { changeLang(-1); });
    scene.bind("clickBtnLangUp", [this] { changeLang(1); });
    scene.bind("delPrefs", [this] { delPrefs(); });

    // Runs each frame in MAIN, so both calls return early when there is nothing left to do.
    scene.onStateFrame(MAIN, [this] {
        getFBName();
        updateTitle();
    });
    scene.onStateFrame(GPGSLOADING, [this] { endGPGS(); });
    scene.onStateFrame(FBLOADING, [this] { endFB(); });
    // Backing out of the choice counts as choosing the device, and so leads to the same warning.
    scene.onBackKey(POPUP_PLATFORM, [this] { clickBtnDevice(); });
    scene.onPop2Yes(POPUP_PLATFORM_WARNING, [this] { setGuestLogin(); });
    // Gives the player a way out of a platform that does not answer. Leaving the loading state
    // also stops endGPGS or endFB from being called.
    for (const int state : {GPGSLOADING, FBLOADING}) scene.onBackKey(state, [this] { setGuestLogin(); });
}

int SignInChoice::loginType() const {
    return scene_.game.settings.getInt(myPrefs::uLoginType, NONE);
}

std::string SignInChoice::platformName() const {
    switch (loginType()) {
        case GOOGLEPLAY: return scene_.texts.getText(ENUM_UI::GOOGLE);
        case FACEBOOK: return scene_.texts.getText(ENUM_UI::FACEBOOK);
        case GAMECENTER: return scene_.texts.getText(ENUM_UI::GAMECENTER);
        default: return {};
    }
}

std::string SignInChoice::nameOnPlatform() const {
    if (isPlayGames(loginType())) return scene_.game.gpgs.getNameGPGS();
    return loginType() == FACEBOOK ? scene_.game.fb.userName : "";
}

// A missing login type means a first start. A Japanese device then stores NONE and is asked to
// choose, while the others store GOOGLEPLAY and go straight to that sign-in. A NONE stored
// earlier, by changing platform, asks again on any device.
void SignInChoice::startPlatform() {
    if (!scene_.game.settings.hasKey(myPrefs::uLoginType)) {
        setPlatformChoose(globalScp::checkOSLanguage() == ENUM_TEXT_TYPE::JP ? NONE : GOOGLEPLAY);
    }
    if (loginType() == NONE) {
        showTitle();
        showPlatformChoose();
    } else if (isPlayGames(loginType())) {
        startGPGS();
    } else if (loginType() == FACEBOOK) {
        startFB();
    } else {
        // What is left is GUEST, which needs no platform, so it is logged out of both and the
        // title follows at once.
        logOutOfPlatforms();
        setTitle();
    }
}

void SignInChoice::setTitle() {
    Game& game = scene_.game;
    if (isPlayGames(loginType()) || loginType() == FACEBOOK) {
        const int platform = loginType() == FACEBOOK ? FACEBOOK : GOOGLEPLAY;
        const std::string id = platform == FACEBOOK ? game.fb.userId : game.gpgs.getPlatformIDGPGS();
        // An empty id means that the platform sign-in failed or was given up, and the player is
        // saved as a GUEST. This must precede showTitle, which chooses between start button and
        // login form by the login type.
        game.saveUserData(id, id.empty() ? GUEST : platform);
    }
    showTitle();
    scene_.login.netGameCheck();
}

// Closes the choice as well, so a caller storing NONE has to open it again, as
// clickBtnChangePlatform does.
void SignInChoice::setPlatformChoose(int pType) {
    panelPlayform_.hide();
    scene_.game.settings.saveInt(myPrefs::uLoginType, pType);
}

void SignInChoice::showPlatformChoose() {
    scene_.setState(POPUP_PLATFORM);
    panelPlayform_.show();
}

void SignInChoice::clickBtnGPGS() {
    setPlatformChoose(GOOGLEPLAY);
    startGPGS();
}

void SignInChoice::clickBtnFacebook() {
    setPlatformChoose(FACEBOOK);
    startFB();
}

void SignInChoice::clickBtnDevice() {
    scene_.setState(POPUP_PLATFORM_WARNING);
    scene_.showPopUp2(ENUM_UI::NOTICE, ENUM_POPUP2::LOGINWARNING);
}

void SignInChoice::clickBtnChangePlatform() {
    scene_.playClick();
    logOutOfPlatforms();
    setPlatformChoose(NONE);
    // Redrawn after NONE is stored, which empties the line, so the old platform is not named
    // behind the choice.
    showPlatformLine();
    showPlatformChoose();
}

void SignInChoice::setGuestLogin() {
    panelPlatformLoading_.hide();
    // Stored before setTitle, which then skips the platform ids and keeps the account already on
    // the device.
    setPlatformChoose(GUEST);
    logOutOfPlatforms();
    scene_.setState(MAIN);
    setTitle();
}

void SignInChoice::startGPGS() {
    panelPlatformLoading_.show()["Text"].setTextId(ENUM_UI::GP_INIT);
    // From the next frames on, endGPGS watches for bEnd; this call does not wait for the sign-in.
    scene_.setState(GPGSLOADING);
    scene_.game.gpgs.initGPGS();
}

void SignInChoice::endGPGS() {
    if (!scene_.game.gpgs.bEnd) return;
    panelPlatformLoading_.hide();
    scene_.setState(MAIN);
    setTitle();
}

void SignInChoice::startFB() {
    panelPlatformLoading_.show()["Text"].setTextId(ENUM_UI::FB_INIT);
    scene_.setState(FBLOADING);
    scene_.game.fb.fLogin();
}

void SignInChoice::endFB() {
    // bLoging says only that the attempt is still running. Whether it succeeded shows in setTitle,
    // by the user id.
    if (scene_.game.fb.bLoging) return;
    panelPlatformLoading_.hide();
    scene_.setState(MAIN);
    // Forgets a name request from an earlier sign-in, so that getFBName can ask for the new user's
    // name.
    bFBNameRequest_ = false;
    setTitle();
}

// The name is fetched after the login. One frame sends the request and sets the flag, the frames
// after it wait while the name is empty, and the first to find it clears the flag and redraws the
// platform line. Without the flag a request would go out every frame.
void SignInChoice::getFBName() {
    useFB& fb = scene_.game.fb;
    if (!fb.bInit || !fb.bLogin || fb.userId.empty()) return;
    if (bFBNameRequest_ && !fb.userName.empty()) {
        bFBNameRequest_ = false;
        showPlatformLine();
    } else if (!bFBNameRequest_ && fb.userName.empty()) {
        bFBNameRequest_ = true;
        fb.fGetUserName();
    }
}

// Leaves both platforms whichever was in use, so callers need not know the previous login type.
void SignInChoice::logOutOfPlatforms() {
    scene_.game.fb.fLogout();
    scene_.game.gpgs.logoutGPGS();
}

void SignInChoice::showTitle() {
    const Settings& settings = scene_.game.settings;
    scene_["textVer"].setText(formatText("{0}{1}", gameVersion::buildVer, globalScp::getBuildType()));
    scene_["textUUID"].setText("UUID: " + settings.getString(myPrefs::uuId));
    scene_["textPID"].setText("PID: " + settings.getString(myPrefs::uPId));
    showPlatformLine();
    scene_["btnExit"].show();
    scene_["btnChange"].show();
    scene_["textLoading"].hide();
    // A guest gets the id and password form in place of the start button. NONE gets the button
    // too, but Login::netStart ignores it.
    scene_["btnStart"].show(loginType() != GUEST);
    if (loginType() == GUEST) return showGuestLogIn();
    panelLogIn_.hide();
}

void SignInChoice::showPlatformLine() {
    const int type = loginType();
    const useFB& fb = scene_.game.fb;
    const int platform = isPlayGames(type)  ? ENUM_UI::GOOGLE
                         : type == FACEBOOK ? ENUM_UI::FACEBOOK
                                            : ENUM_UI::GUEST;
    std::string line =
        type == NONE ? "" : scene_.texts.format(ENUM_UI::NOWPLATFORM, scene_.texts.getText(platform));
    if (isPlayGames(type)) {
        line += " (" + scene_.game.gpgs.getNameGPGS() + ")";
    } else if (type == FACEBOOK && !fb.userName.empty() && !fb.userId.empty()) {
        line += " (" + fb.userName + ")";
    }
    scene_["textPlatform"].setText(line);
}

// Brings in whatever lets the player start, if the title does not show it yet. Facebook has to
// wait for its user name; the other platforms do not. The two early returns keep the log line to
// the frame in which something changed.
void SignInChoice::updateTitle() {
    if (scene_["btnStart"].shown()) return;
    const useFB& fb = scene_.game.fb;
    if (loginType() == GUEST) {
        if (panelLogIn_.shown()) return;
        scene_["textLoading"].hide();
        showGuestLogIn();
    } else if (loginType() != FACEBOOK || (fb.bInit && fb.bLogin && !fb.userName.empty())) {
        scene_["btnStart"].show();
        scene_["textLoading"].hide();
    } else {
        return;
    }
    logDebug("Start Butten Activate");
}

void SignInChoice::showGuestLogIn() {
    Node& body = panelLogIn_.show()["Body"];
    // Filled from the stored account, so a returning player need only press the button.
    setInputText(body["InputId"], scene_.game.settings.getString(myPrefs::id));
    setInputText(body["InputPass"], scene_.game.secrets.pass());
}

void SignInChoice::clickBtnLogin() {
    scene_.playClick();
    const std::string& id = panelLogIn_["Body/InputId"].text();
    const std::string& pass = panelLogIn_["Body/InputPass"].text();
    if (id.empty()) return scene_.showPopUpMsg(ENUM_POPUP1::IDERROR1);
    if (pass.empty()) return scene_.showPopUpMsg(ENUM_POPUP1::PASSERROR2);
    // netStart takes no id or password, so the account must be saved before it builds its login
    // form.
    scene_.game.saveAccount(id, pass);
    scene_.login.netStart();
}

void SignInChoice::changeLang(int step) {
    constexpr int kLanguages = 3;
    // Adding the count keeps the remainder from going negative: down from 0 gives (0 - 1 + 3) % 3
    // = 2, where -1 % 3 would be -1. Up from 2 gives 6 % 3 = 0.
    setLang_ = (setLang_ + step + kLanguages) % kLanguages;
    scene_.game.settings.saveInt(myPrefs::uLang, setLang_);
    scene_.stores.language = setLang_;
    scene_.translate();
    // Lines put together in code, such as the platform line, are built anew in the new language.
    showTitle();
    scene_.backdrop.clickBtnNotice();
}

void SignInChoice::delPrefs() {
    scene_.game.settings.deleteAll();
    scene_.game.settings.save();
    // The password is kept apart from the settings, so deleteAll does not reach it. With the login
    // type gone too, the next startPlatform behaves as on a first start.
    scene_.game.secrets.setPass("");
}

}  // namespace sixfold::title
