/*
 * Turns the callbacks of Play Games, Facebook and push messaging into fields that can be polled. A
 * call starts a request and returns; the callback later stores the outcome and sets or clears the
 * flag that marks the end. The callbacks hold `this`, so an object has to outlive the requests it
 * started.
 */
#include "core/sign_in.h"

#include "core/config.h"
#include "core/global_scp.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/reply.h"

namespace sixfold {

void useGPGS::initGPGS() {
    // Cleared before the call, because loginGPGS() sets both at once when a user is already signed
    // in.
    bLogin = bEnd = false;
    loginGPGS();
}

void useGPGS::loginGPGS() {
    const auto finish = [this](bool success) {
        bLogin = success;
        bEnd = true;
    };
    if (service_.user()) return finish(true);
    service_.authenticate(finish);
}

void useGPGS::logoutGPGS() {
    if (!service_.user()) return;
    service_.signOut();
    bLogin = false;
}

void useGPGS::clearAchievement(int chapterIndex) {
    // A chapter index without an achievement id gives null and reports nothing.
    const std::string* id = elementAt(config_.achievementIds, chapterIndex);
    if (id && service_.user()) service_.reportProgress(*id, 100);
}

void useFB::fInit() {
    if (service_.initialized()) return;
    bInit = bLogin = bInitEnd = false;
    service_.initialize(
        config_.facebookAppId, [this] { onInitialized(); },
        [this](bool hidden) {
            if (setTimeScale_) setTimeScale_(hidden ? 0 : 1);
        });
}

void useFB::onInitialized() {
    bInit = service_.initialized();
    // Set on failure too, so that whoever waits for the end of the start-up is not held up.
    bInitEnd = true;
    if (!bInit) return logDebug("Failed to Initialize the Facebook SDK");
    adoptSignedInUser();
}

// Serves both a user found signed in after start-up and one who has just logged in. The name is
// emptied because it may belong to an earlier user; fGetUserName() fetches the new one.
bool useFB::adoptSignedInUser() {
    const auto id = service_.userId();
    if (!id) return false;
    userId = *id;
    userName.clear();
    bLogin = true;
    return true;
}

void useFB::fLogin() {
    if (!bInit || bLogin || bLoging || service_.userId()) return;
    userId.clear();
    userName.clear();
    // Set before the request, since the callback clears it; the other way round, an immediate
    // answer would leave it true.
    bLoging = true;
    service_.logIn({"public_profile", "email", "user_friends"}, [this] {
        if (!adoptSignedInUser()) logDebug("User cancelled login");
        bLoging = false;
    });
}

void useFB::fLogout() {
    if (!bLogin || !service_.userId()) return;
    bLogin = false;
    userId.clear();
    userName.clear();
    service_.logOut();
}

void useFB::fGetUserName() {
    if (!service_.userId()) return;
    service_.query("/me?fields=id,first_name", [this](const std::optional<std::string>& json) {
        try {
            // No answer leaves the name as it was. An unreadable one is caught here, so that the
            // exception does not pass into the service's code.
            if (json) userName = Reply::parse(*json)["first_name"].text();
        } catch (const UnreadableReply& problem) {
            logError(problem.what());
        }
    });
}

void useFCM::initFCM() {
    if (bToken) return;
    service_.listen(
        [this](const std::string& token) {
            tId = token;
            bToken = true;
        },
        [this](const PushMessage& message) {
            // A message without a body leaves the last text in place.
            if (message.notificationBody) globals_.fcmMessage = message.notificationBody;
        });
    service_.subscribe("all");
}

}  // namespace sixfold
