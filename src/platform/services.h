#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sixfold {

/// Something outside the game that answers in its own time. Its callbacks run only inside poll(), which
/// the game calls at the start of each frame, and every call that takes a callback is answered.
class PolledService {
public:
    virtual ~PolledService() = default;
    virtual void poll() = 0;
};

struct PlatformUser {
    std::string id;
    std::string name;
};

/// Google Play Games: sign-in and achievements.
class PlayGamesService : public PolledService {
public:
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    virtual void signOut() = 0;
    /// Nothing while nobody is signed in.
    virtual std::optional<PlatformUser> user() const = 0;
    virtual void reportProgress(const std::string& achievementId, double percent) = 0;
};

/// Facebook: sign-in and questions about the user.
class FacebookService : public PolledService {
public:
    /// `covered` tells whenever the service's own screens hide or uncover the game.
    virtual void initialize(const std::string& appId, std::function<void()> done,
                            std::function<void(bool hidden)> covered) = 0;
    virtual bool initialized() const = 0;
    virtual void logIn(const std::vector<std::string>& permissions, std::function<void()> done) = 0;
    virtual void logOut() = 0;
    /// Nothing while nobody is signed in.
    virtual std::optional<std::string> userId() const = 0;
    /// A Graph GET request, answered with its JSON text, or with nothing on an error.
    virtual void query(const std::string& path, std::function<void(std::optional<std::string>)> done) = 0;
};

struct PushMessage {
    std::optional<std::string> notificationBody;
};

/// Push messaging: the token that addresses this device, and the messages sent to it.
class PushService : public PolledService {
public:
    /// Either handler may be called any number of times, or never.
    virtual void listen(std::function<void(const std::string& token)> onToken,
                        std::function<void(const PushMessage&)> onMessage) = 0;
    virtual void subscribe(const std::string& topic) = 0;
};

/// The machine that the game runs on.
class DeviceService {
public:
    virtual ~DeviceService() = default;

    /// The same at every start of one installation.
    virtual std::string uniqueId() = 0;
    virtual std::string model() const = 0;
    virtual std::string operatingSystem() const = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void keepAwake() = 0;

    /// Asks the frame loop to end the application after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

}  // namespace sixfold
