#pragma once

#include <fmt/format.h>

#include "platform/desktop_services.h"

namespace sixfold {

/// Play Games under a script's control: a sign-in fails unless signInNextAs() came before it.
class ScriptedPlayGames : public Deferring<PlayGamesService> {
public:
    void signInNextAs(PlatformUser user) { next_ = std::move(user); }

    void authenticate(std::function<void(bool)> done) override {
        later([this, done] {
            user_ = std::exchange(next_, std::nullopt);
            done(user_.has_value());
        });
    }
    void signOut() override { user_.reset(); }
    std::optional<PlatformUser> user() const override { return user_; }
    void reportProgress(const std::string& achievementId, double) override {
        achievements.push_back(achievementId);
    }

    std::vector<std::string> achievements;

private:
    std::optional<PlatformUser> next_;
    std::optional<PlatformUser> user_;
};

/// Facebook under a script's control: a sign-in fails unless signInNextAs() came before it.
class ScriptedFacebook : public DesktopFacebook {
public:
    void signInNextAs(PlatformUser user) { next_ = std::move(user); }

    void logIn(const std::vector<std::string>&, std::function<void()> done) override {
        later([this, done] {
            user_ = std::exchange(next_, std::nullopt);
            done();
        });
    }
    void logOut() override { user_.reset(); }
    std::optional<std::string> userId() const override {
        return user_ ? std::optional(user_->id) : std::nullopt;
    }
    void query(const std::string& path, std::function<void(std::optional<std::string>)> done) override {
        if (!user_) return DesktopFacebook::query(path, done);
        later([done, user = *user_] {
            done(fmt::format(R"({{"id":{:?},"first_name":{:?}}})", user.id, user.name));
        });
    }

private:
    std::optional<PlatformUser> next_;
    std::optional<PlatformUser> user_;
};

/// Push messaging under a script's control. What is sent before the game listens waits for it.
class ScriptedPush : public DesktopPush {
public:
    void sendToken(std::string token) {
        later([this, token = std::move(token)] { onToken_(token); });
    }
    void send(PushMessage message) {
        later([this, message = std::move(message)] { onMessage_(message); });
    }

    void poll() override {
        if (onMessage_) DesktopPush::poll();
    }
    void listen(std::function<void(const std::string&)> onToken,
                std::function<void(const PushMessage&)> onMessage) override {
        onToken_ = std::move(onToken);
        onMessage_ = std::move(onMessage);
    }

private:
    std::function<void(const std::string&)> onToken_;
    std::function<void(const PushMessage&)> onMessage_;
};

/// A device that notes the addresses it is asked to open instead of opening them.
class ScriptedDevice : public DesktopDevice {
public:
    using DesktopDevice::DesktopDevice;

    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void keepAwake() override {}

    std::vector<std::string> openedUrls;
};

}  // namespace sixfold
