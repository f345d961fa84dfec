/*
 * Sets up the whole game in one process and moves it on frame by frame. The game's requests pass
 * through wire_, so stepPatiently() and call() can wait for replies there instead of guessing at
 * frames. The methods that change an account go through withPlayer(), which works on the local
 * server's record directly and leaves the game's own copy as it was. Server time is the real time
 * plus serverTimeAhead_.
 */
#include "tools/drive/session.h"

#include <cstdlib>
#include <ctime>

#include "server/game_server.h"
#include "server/rewards.h"

namespace sixfold::drive {
namespace {

// Runs while options_ is being initialised, so temporary_ has to be declared before it. The
// connection and the app are built later and see the finished options.
Options prepared(Options options, const TemporaryFolder& temporary) {
    if (options.dataDir.empty()) options.dataDir = temporary.path();
    // The platform services here are scripted, so the ids that they sign in with are the script's own.
    options.trustPlatformIds = true;
    startLog(options.verbose);
    return options;
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "sixfold-XXXXXX";
    // mkdtemp() writes the chosen name over the X's in place, so pattern is the real path only
    // after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(path_, ignored);
}

// The members are built in the order of their declaration and destroyed in reverse, so the
// temporary folder goes only after the app and the connection that use it. The clock reads
// serverTimeAhead_ at each call, so a later skip takes effect at once.
Session::Session(Options options)
    : options_(prepared(std::move(options), temporary_)),
      connection_(options_, [this] { return std::time(nullptr) + serverTimeAhead_; }),
      wire_(connection_.http()),
      audio_(makeSilentAudio(assetsDir())),
      device_(options_.dataDir),
      app_(options_, connection_.config(), {wire_, *audio_, playGames_, facebook_, push_, device_}) {}

void Session::stepPatiently() {
    // Waits 33 ms at most, and not at all when no reply is awaited.
    wire_.awaitReplies(std::chrono::microseconds(static_cast<int>(kFrameSeconds * 1e6F)));
    step();
}

bool Session::stepUntil(const std::function<bool()>& holds, int frames) {
    // The condition is tested before each frame and once more at the end, so one that comes true
    // on the last frame still counts. It may be called again after it held, so it should have no
    // side effects.
    for (; frames > 0 && !holds(); --frames) stepPatiently();
    return holds();
}

bool Session::idle() const {
    return !scene().busy() && !app_.engine.loadProgress() && app_.engine.input.idle();
}

Reply Session::call(std::string_view endpoint, const Form& form) {
    const auto exchange = wire_.post(game().stores.dns + std::string(endpoint), form.encoded());
    wire_.awaitReplies(std::chrono::seconds(60));
    // While the wire is holding replies back, poll() yields nothing and the call ends as "no
    // reply".
    const HttpResult result = exchange->poll().value_or(HttpResult{.error = "no reply"});
    if (result.failed()) throw std::runtime_error(std::string(endpoint) + ": " + result.error);
    return Reply::parse(result.body);
}

void Session::signUp(const std::string& id) {
    constexpr int kOwnAccount = -1, kLoggedIn = 1, kOpeningSeen = 4;
    // Each step accepts a single reply code; any other ends the sign-up with an exception.
    const auto expect = [&](std::string_view endpoint, const Form& form, int success) {
        Reply reply = call(endpoint, form);
        if (reply.code() == success) return reply;
        throw std::runtime_error(std::string(endpoint) + " answered " + std::to_string(reply.code()));
    };
    Game& game = app_.game;
    game.saveAccount(id, kPassword);
    game.saveUserData("", kOwnAccount);
    expect("0120_title_Join.php", game.loginForm().add("pass2", kPassword), ENUM_POPUP1::JOINOK);
    expect("0210_talk_name.php", game.accountForm().add("name", id), 0);
    expect("0200_talk.php", game.accountForm().add("sCount", kOpeningSeen), 0);
    game.stores.loadBaseData(expect("0110_title_user.php", game.loginForm(), kLoggedIn));
    // These come after loadBaseData(), so they stand whatever it has loaded.
    game.stores.gName = id;
    game.stores.scenario = kOpeningSeen;
}

void Session::withPlayer(const std::function<void(server::Player&)>& use) {
    if (!localServer()) throw std::runtime_error("only the local server's accounts can be changed");
    const Settings& settings = game().settings;
    localServer()->game().withPlayer({{"lType", settings.getInt(myPrefs::uLoginType)},
                                      {"pId", settings.getString(myPrefs::uPId)},
                                      {"id", settings.getString(myPrefs::id)},
                                      {"pass", game().secrets.pass()}},
                                     use);
}

void Session::injure(int heroId) {
    withPlayer([&](server::Player& player) {
        server::Hero& hero = player.heroes.at(heroId);
        hero.health = 1;
        // Uses the server's shifted clock. With the clock 3600 s ahead and an injury of 600 s, the
        // hero heals at the real time plus 4200 s.
        hero.healsAt = std::time(nullptr) + serverTimeAhead_ +
                       localServer()->game().catalogue().injuries.at(hero.health).seconds;
    });
}

void Session::recordWin(int stageId) {
    withPlayer([&](server::Player& player) {
        server::StageRecord& record = player.stages[stageId];
        ++record.tries;
        ++record.wins;
    });
}

void Session::give(int type, int id, int amount) {
    withPlayer([&](server::Player& player) {
        server::grant(localServer()->game().catalogue(), player,
                      {static_cast<server::RewardType>(type), id, amount});
    });
}

Window& Session::window() {
    if (!window_) window_ = std::make_unique<Window>(app_.engine, "Sixfold", Window::Kind::Offscreen);
    return *window_;
}

std::set<std::string> Session::missingResources() const {
    std::set<std::string> paths = app_.engine.resources.missing();
    paths.insert(audio_->missing().begin(), audio_->missing().end());
    return paths;
}

}  // namespace sixfold::drive
