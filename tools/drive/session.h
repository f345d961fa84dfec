#pragma once

#include <atomic>
#include <set>

#include "app/app.h"
#include "app/connection.h"
#include "core/scene/scene_scp.h"
#include "engine/audio/audio.h"
#include "engine/window.h"
#include "tools/drive/scripted_services.h"
#include "tools/drive/wiretap.h"

namespace sixfold::server {
struct Player;
}

namespace sixfold::drive {

/// A folder that is removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The real game on a fixed clock, with scripted services and no sound. Without a data folder in its options
/// it lives in a temporary one.
class Session {
public:
    static constexpr float kFrameSeconds = 1.F / 30;
    /// Of the accounts that signUp() makes.
    static constexpr const char* kPassword = "secret123";

    explicit Session(Options options = {});

    /// One frame, without waiting for the network.
    void step() { app_.runFrame(kFrameSeconds); }
    /// One frame; while a request is out it takes as long as a real one.
    void stepPatiently();
    /// False when it does not hold after that many frames.
    bool stepUntil(const std::function<bool()>& holds, int frames);
    /// No request, scene load or camera glide is under way.
    bool idle() const;

    /// Sends a request outside any scene and waits for its reply.
    Reply call(std::string_view endpoint, const Form& form);
    /// Joins an account that has the opening story behind it, and logs in.
    void signUp(const std::string& id);
    /// Changes, or looks at, the local server's record of the stored account.
    void withPlayer(const std::function<void(server::Player&)>& use);
    /// Grants it a reward of a type code of the wire.
    void give(int type, int id, int amount);
    /// Gives one of its heroes the lightest injury, as a battle might.
    void injure(int heroId);
    /// Counts one won battle of that stage, as if it had been fought.
    void recordWin(int stageId);
    /// Puts the local server's clock forward.
    void skipServerTime(std::int64_t seconds) { serverTimeAhead_ += seconds; }

    Game& game() { return app_.game; }
    Engine& engine() { return app_.engine; }
    LeavingScene& scene() const { return app_.scene(); }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }
    /// Offscreen, and opened at the first call.
    Window& window();
    /// Null until window() has opened it.
    Window* openedWindow() const { return window_.get(); }
    std::set<std::string> missingResources() const;

    ScriptedPlayGames& playGames() { return playGames_; }
    ScriptedFacebook& facebook() { return facebook_; }
    ScriptedPush& push() { return push_; }
    ScriptedDevice& device() { return device_; }
    Wiretap& wire() { return wire_; }
    server::LocalServer* localServer() const { return connection_.localServer(); }

private:
    TemporaryFolder temporary_;
    Options options_;
    std::atomic<std::int64_t> serverTimeAhead_ = 0;
    Connection connection_;
    Wiretap wire_;
    std::unique_ptr<Audio> audio_;
    ScriptedPlayGames playGames_;
    ScriptedFacebook facebook_;
    ScriptedPush push_;
    ScriptedDevice device_;
    App app_;
    std::unique_ptr<Window> window_;
};

}  // namespace sixfold::drive
