/*
 * Wires the stores and services together, advances them once per update and assembles the fields
 * that requests share. The saved identity flows from saveUserData() and saveAccount() through
 * settings and secrets into accountForm() and deviceForm(), which loginForm() joins. InitScene()
 * resets what must not carry over into the next scene.
 */
#include "core/game.h"

namespace sixfold {

// Members are initialised in the order game.h declares them, so config, settings and stores must
// stay ahead of whatever takes them. The lambda reads services_, which comes last, so it may run
// only after construction.
Game::Game(const GameSetup& setup, Services services)
    : config(setup.config),
      settings(setup.dataDir, config.checkValues),
      secrets(setup.dataDir),
      texts(TextPacks::loadLangPack(setup.assetRoot), stores),
      random(setup.seed),
      http(services.http),
      audio(services.audio),
      device(services.device),
      music(audio, settings),
      effects(audio, settings),
      gpgs(services.playGames, config),
      fb(services.facebook, config, [this](float scale) { setTimeScale(scale); }),
      fcm(services.push, stores),
      services_(std::move(services)) {
    // config is const, so an empty gameHost has to be filled in before this point.
    stores.setServerDNS(config);
}

void Game::update() {
    services_.playGames.poll();
    services_.facebook.poll();
    services_.push.poll();
    music.update();
    effects.update();
}

void Game::InitScene(int scene) {
    stores.sceneChange(scene);
    // With gameVersion::multiLang off, every scene starts in Korean whatever was chosen before.
    stores.language = ENUM_TEXT_TYPE::KR;
    stores.gFont = "04_text/ggSans_M";
    stores.netTimer = 0;
    setTimeScale(1);
}

void Game::setTimeScale(float scale) const {
    // Calling an empty std::function would throw.
    if (services_.setTimeScale) services_.setTimeScale(scale);
}

void Game::saveUserData(std::string_view pId, int pType) {
    settings.setString(myPrefs::uuId, device.uniqueId());
    settings.setString(myPrefs::uPId, pId);
    settings.saveInt(myPrefs::uLoginType, pType);
}

void Game::saveAccount(std::string_view id, std::string pass) {
    settings.setString(myPrefs::id, id);
    settings.save();
    secrets.setPass(std::move(pass));
}

Form Game::accountForm() const {
    // add() returns a reference to this temporary; the return copies the form before the temporary
    // dies.
    return Form()
        .add("lType", settings.getInt(myPrefs::uLoginType))
        .add("pId", settings.getString(myPrefs::uPId))
        .add("id", settings.getString(myPrefs::id))
        .add("pass", secrets.pass());
}

Form Game::deviceForm() const {
    return Form()
        .add("lang", settings.getInt(myPrefs::uLang, ENUM_TEXT_TYPE::EN))
        .add("market", gameVersion::marketType)
        .add("uuid", settings.getString(myPrefs::uuId));
}

Form Game::loginForm() const {
    return deviceForm().add(accountForm()).add("vType", gameVersion::buildType).add("token", fcm.tId);
}

}  // namespace sixfold
