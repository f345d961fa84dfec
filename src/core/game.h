#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/config.h"
#include "core/form.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/sign_in.h"
#include "core/sound_players.h"
#include "core/stores.h"
#include "core/texts.h"

namespace sixfold {

class HttpClient;

/// The outside world as the game sees it. Whoever makes the Game owns these and keeps them alive.
struct Services {
    HttpClient& http;
    Audio& audio;
    PlayGamesService& playGames;
    FacebookService& facebook;
    PushService& push;
    DeviceService& device;
    /// Sets the frame loop's time scale. May be left empty.
    std::function<void(float)> setTimeScale;
};

struct GameSetup {
    std::filesystem::path assetRoot;
    std::filesystem::path dataDir;
    Config config;
    std::uint64_t seed = 0;
};

/// The one set of stores and services that outlives the scenes. The application owns it and hands it to each
/// scene in turn.
class Game {
public:
    /// Throws, naming the file, when a text pack is missing or malformed.
    Game(const GameSetup& setup, Services services);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// First thing in every frame: delivers the services' answers and plays the sounds posted since.
    void update();

    /// Begins the scene with a number of ENUM_SCENE.
    void InitScene(int scene);
    void setTimeScale(float scale) const;

    /// Remembers this device and the platform account that signed in on it.
    void saveUserData(std::string_view pId, int pType);
    /// Remembers the id and password of an account of the game.
    void saveAccount(std::string_view id, std::string pass);
    /// The game's page in the store.
    std::string getMarketURL() const { return "market://details?id=" + config.packageId; }

    /// "lType", "pId", "id" and "pass", with which nearly every request begins.
    Form accountForm() const;
    /// "lang", "market" and "uuid", which come before the account when logging in or joining.
    Form deviceForm() const;
    /// The whole form of a login, which also fetches the base data.
    Form loginForm() const;

    const Config config;
    Settings settings;
    ProtectedStore secrets;
    Stores stores;
    Texts texts;
    Random random;

    HttpClient& http;
    Audio& audio;
    DeviceService& device;
    audioPlayer music;
    effectPlayer effects;
    useGPGS gpgs;
    useFB fb;
    useFCM fcm;

private:
    Services services_;
};

}  // namespace sixfold
