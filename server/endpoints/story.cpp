// The story's progress and the player's name.

#include <algorithm>

#include "server/campaign.h"
#include "server/endpoints.h"
#include "server/names.h"

namespace sixfold::server {
namespace {

constexpr int kNameChanged = 91179;
constexpr int kSameName = 91180;

// Progress never goes back: the client repeats a report whose reply it missed.
Reply storeProgress(Request& request) {
    const int progress = request.form.number("sCount");
    require(progress >= 1 && progress <= request.campaign.lastScenario + 1, kWrongInput);
    request.player.scenario = std::max(request.player.scenario, progress);
    return Reply();
}

Reply storeName(Request& request) {
    requireFreeName(request.accounts, request.form.text("name"), request.player.name);
    request.player.name = request.form.text("name");
    return Reply();
}

Reply changeName(Request& request) {
    const std::string oldName = request.player.name;
    storeName(request);
    require(request.player.name != oldName, kSameName);
    return Reply(kNameChanged);
}

}  // namespace

void addStoryEndpoints(Endpoints& endpoints) {
    endpoints.add("0200_talk.php", storeProgress);
    endpoints.add("0210_talk_name.php", storeName);
    endpoints.add("0440_main_change_name.php", changeName);
}

}  // namespace sixfold::server
