#pragma once

#include <functional>
#include <string>

#include "platform/services.h"

// The glue to the outside services. Each class keeps the outcome of its service's calls in plain fields,
// which scenes look at in their frames. None of them shows anything.

namespace sixfold {

struct Config;
struct globalScp;

/// Google Play Games sign-in and achievements.
class useGPGS {
public:
    useGPGS(PlayGamesService& service, const Config& config) : service_(service), config_(config) {}

    /// Starts a fresh sign-in; `bEnd` tells when it is over.
    void initGPGS();
    void loginGPGS();
    void logoutGPGS();
    /// Both are empty while nobody is signed in.
    std::string getNameGPGS() const { return service_.user().value_or(PlatformUser{}).name; }
    std::string getPlatformIDGPGS() const { return service_.user().value_or(PlatformUser{}).id; }
    /// Reports the chapter with index 0 to 5 as cleared, if somebody is signed in.
    void clearAchievement(int chapterIndex);

    bool bLogin = false;
    bool bEnd = false;

private:
    PlayGamesService& service_;
    const Config& config_;
};

/// Facebook sign-in.
class useFB {
public:
    /// The game stands still, through `setTimeScale`, while the service's screens cover it.
    useFB(FacebookService& service, const Config& config, std::function<void(float)> setTimeScale)
        : service_(service), config_(config), setTimeScale_(std::move(setTimeScale)) {}

    void fInit();
    /// Starts a sign-in unless one is done or under way; `bLoging` holds until it is over.
    void fLogin();
    void fLogout();
    /// Asks for the first name, which arrives in `userName`.
    void fGetUserName();

    bool bInit = false;
    bool bInitEnd = false;
    bool bLogin = false;
    bool bLoging = false;
    std::string userId;
    std::string userName;

private:
    void onInitialized();
    bool adoptSignedInUser();

    FacebookService& service_;
    const Config& config_;
    std::function<void(float)> setTimeScale_;
};

/// Push messaging. A message's body lands in `fcmMessage` of the shared store.
class useFCM {
public:
    useFCM(PushService& service, globalScp& globals) : service_(service), globals_(globals) {}

    void initFCM();

    /// Empty until a token arrives.
    std::string tId;
    bool bToken = false;

private:
    PushService& service_;
    globalScp& globals_;
};

}  // namespace sixfold
