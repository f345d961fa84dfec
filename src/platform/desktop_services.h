#pragma once

#include <filesystem>
#include <utility>

#include "platform/services.h"

namespace sixfold {

/// A service whose answers wait for the next poll.
template <class Service>
class Deferring : public Service {
public:
    void poll() override {
        for (const auto& answer : std::exchange(answers_, {})) answer();
    }

protected:
    void later(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

private:
    std::vector<std::function<void()>> answers_;
};

/// A desktop has no Play Games: every sign-in fails, and the game falls back to its own account.
class DesktopPlayGames : public Deferring<PlayGamesService> {
public:
    void authenticate(std::function<void(bool)> done) override {
        later([done] { done(false); });
    }
    void signOut() override {}
    std::optional<PlatformUser> user() const override { return std::nullopt; }
    void reportProgress(const std::string&, double) override {}
};

/// A desktop has no Facebook application: the service starts, but every sign-in fails.
class DesktopFacebook : public Deferring<FacebookService> {
public:
    void initialize(const std::string&, std::function<void()> done, std::function<void(bool)>) override {
        later([this, done] {
            initialized_ = true;
            done();
        });
    }
    bool initialized() const override { return initialized_; }
    void logIn(const std::vector<std::string>&, std::function<void()> done) override { later(done); }
    void logOut() override {}
    std::optional<std::string> userId() const override { return std::nullopt; }
    void query(const std::string&, std::function<void(std::optional<std::string>)> done) override {
        later([done] { done(std::nullopt); });
    }

private:
    bool initialized_ = false;
};

/// A desktop gets neither a push token nor messages.
class DesktopPush : public Deferring<PushService> {
public:
    void listen(std::function<void(const std::string&)>, std::function<void(const PushMessage&)>) override {}
    void subscribe(const std::string&) override {}
};

/// A desktop computer. Its id is drawn at random at the first start and kept in the data folder.
class DesktopDevice : public DeviceService {
public:
    explicit DesktopDevice(const std::filesystem::path& dataDir) : idFile_(dataDir / "device-id") {}

    std::string uniqueId() override;
    std::string model() const override;
    std::string operatingSystem() const override;
    /// Hands web, mail and store addresses to the desktop's opener, and refuses any other kind.
    void openUrl(const std::string& url) override;
    void keepAwake() override;

private:
    std::filesystem::path idFile_;
    std::string id_;
};

}  // namespace sixfold
