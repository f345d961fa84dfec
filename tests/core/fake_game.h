/*
 * Puts a real Game on top of services that a test controls. Sounds are written to a list instead
 * of being played, and network requests wait in slots until the test fills them. FakeGame ties
 * these to a temporary data folder, so each instance starts without saved settings.
 */
#pragma once

#include <fmt/core.h>

#include <vector>

#include "core/game.h"
#include "engine/audio/audio.h"
#include "engine/http/http_client.h"
#include "tests/support/temp_folder.h"
#include "tools/drive/scripted_services.h"

namespace sixfold {

/// Notes what its sources are told to sound, as "audio/ui/eff_btn once 0.2" or "stop".
class RecordingAudio : public Audio {
public:
    RecordingAudio() : Audio({}) {}

    // All sources write to the one list whatever their kind, so a test sees effects and music in
    // the order they happened. They keep a reference to the recorder, which must outlive them.
    std::unique_ptr<AudioSource> makeSource(Kind) override { return std::make_unique<Source>(*this); }

    std::vector<std::string> heard;
    // Shared by all sources: play() notes the volume that any of them set last, or -1 if none has.
    float lastVolume = -1;

private:
    struct Source : AudioSource {
        explicit Source(RecordingAudio& owner) : audio(owner) {}
        void play(const std::string& clip, bool loop) override {
            audio.heard.push_back(fmt::format("{} {} {}", clip, loop ? "loop" : "once", audio.lastVolume));
        }
        void stop() override { audio.heard.emplace_back("stop"); }
        void setVolume(float volume) override { audio.lastVolume = volume; }

        RecordingAudio& audio;
    };
};

/// A client whose exchanges end when the test gives them a result.
class HeldHttp : public HttpClient {
public:
    using Slot = std::shared_ptr<std::optional<HttpResult>>;

    // The form is dropped and the request takes the same way as get(), so results holds one slot
    // for each request in the order sent.
    std::unique_ptr<HttpExchange> post(const std::string& url, const std::string&) override {
        return get(url);
    }
    std::unique_ptr<HttpExchange> get(const std::string&) override {
        return std::make_unique<Exchange>(results.emplace_back(std::make_shared<Slot::element_type>()));
    }

    std::vector<Slot> results;

private:
    struct Exchange : HttpExchange {
        explicit Exchange(Slot slot) : result(std::move(slot)) {}
        // Taking the result empties the slot, so one result is delivered once.
        std::optional<HttpResult> poll() override { return std::exchange(*result, std::nullopt); }

        Slot result;
    };
};

/// A fresh installation with every outside service under the test's control.
struct FakeGame {
    // Members are built in this order and destroyed in reverse. The device needs the folder's path
    // and the game needs everything above it, so game must stay last.
    TempFolder data;
    HeldHttp http;
    RecordingAudio audio;
    ScriptedPlayGames playGames;
    ScriptedFacebook facebook;
    ScriptedPush push;
    ScriptedDevice device{data.path()};
    float timeScale = 0;
    Game game{{.assetRoot = builtAssets(), .dataDir = data.path(), .config = {.gameHost = "game.example"}},
              {http, audio, playGames, facebook, push, device, [this](float scale) { timeScale = scale; }}};
};

}  // namespace sixfold
