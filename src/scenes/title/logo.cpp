/*
 * Prepares settings and stores once in onCreate, then lets runFrame fade the logo in and load the
 * title after three seconds.
 */
#include "scenes/title/logo.h"

namespace sixfold::title {
namespace {

constexpr float kShownSeconds = 3;
constexpr float kFadeInSeconds = 0.6F;

}  // namespace

void logo::onCreate() {
    game.device.keepAwake();
    checkLanguage();
    game.fb.fInit();
    game.fcm.initFCM();

    Stores& stores = game.stores;
    // Below every progress value that the title's login compares with, until a login or a join
    // sets the real one.
    stores.scenario = -1;
    stores.gName.clear();
    stores.backImg = "2";
    stores.fcmMessage.reset();
    stores.tutoNum = game.settings.getInt(myPrefs::tutorial);
    fillInSettings();
}

void logo::checkLanguage() {
    if (game.settings.hasKey(myPrefs::uLang)) {
        game.stores.language = ENUM_TEXT_TYPE::KR;
    } else {
        game.settings.setInt(myPrefs::uLang, globalScp::checkOSLanguage());
    }
}

void logo::fillInSettings() {
    Settings& settings = game.settings;
    for (const auto& flags : {myPrefs::aChapter, myPrefs::tuto}) {
        // The first key stands for its whole group: if it exists, the others are not filled in,
        // even when one is missing.
        if (settings.hasKey(flags.front())) continue;
        for (const std::string_view key : flags) settings.setInt(key, 0);
    }
    if (!settings.hasKey(myPrefs::tutorial)) settings.setInt(myPrefs::tutorial, 0);
    if (!settings.hasKey(myPrefs::id)) {
        settings.setString(myPrefs::id, "");
        game.secrets.setPass("");
    }
    settings.save();
}

void logo::runFrame() {
    logoTimer_ += deltaTime();
    root()["panelMain"].setOpacity(logoTimer_ / kFadeInSeconds);
    // The exchange runs only once the time is up and yields false a single time, so later frames
    // cannot start a second load.
    if (logoTimer_ >= kShownSeconds && !std::exchange(bExitLogo_, true)) {
        startRoutine(sceneLoader("010_title", root()["sceneLoading"]));
    }
}

}  // namespace sixfold::title
