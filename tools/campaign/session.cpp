/*
 * Runs a game server in a temporary folder on a clock of its own, joins with a new account, and
 * passes requests to it as direct calls.
 */
#include "tools/campaign/session.h"

#include <cstdlib>

namespace sixfold::campaign {

Session::Session(const std::filesystem::path& catalogue, std::uint64_t seed) {
    // mkdtemp replaces the X's in place, so `folder` holds the real name only after the call.
    std::string folder = std::filesystem::temp_directory_path() / "sixfold-campaign-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("Cannot make " + folder);
    folder_ = folder;
    // The campaigner signs in as a platform account of its own making, which no password slows down.
    server_.emplace(server::ServerOptions{.dataDir = folder_,
                                          .catalogueDir = catalogue,
                                          .seed = seed,
                                          .clock = [this] { return now_; },
                                          .trustPlatformIds = true});
    call("0120_title_Join.php");
    stores_.loadBaseData(call("0110_title_user.php"));
}

Session::~Session() {
    // The server goes first, while the folder with its data still exists.
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

Reply Session::call(std::string_view endpoint, Form form) {
    form.fillFrom({{"lType", 1}, {"pId", "campaigner"}, {"vType", 0}});
    return Reply::parse(server_->handle(endpoint, form));
}

void Session::sleepUntilTomorrow() {
    // Counted from the first evening and not from `now_`: called on day 1 it gives that evening
    // plus one day, however much wait() has added.
    now_ = kFirstEvening + day() * server::kDay;
}

}  // namespace sixfold::campaign
