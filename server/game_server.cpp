/*
 * Carries out requests on saved players, one at a time. handle() picks the endpoint's handler,
 * hashes a new password before taking the state's mutex, then runs the handler in a database
 * transaction and turns a refusal or failure into a JSON reply. Handlers that need a player go
 * through runForPlayer(), which loads the player, brings it up to date and saves it afterwards.
 * close() takes no such lock: it sets a flag that handle() reads once it holds the mutex.
 */
#include "server/game_server.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <random>

#include "server/accounts.h"
#include "server/army.h"
#include "server/campaign.h"
#include "server/catalogue.h"
#include "server/data_folder.h"
#include "server/endpoints.h"
#include "server/endpoints/quests.h"
#include "server/faults.h"
#include "server/lobby.h"
#include "server/offers.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

constexpr int kCannotPlay = 91010;
constexpr int kNotSaved = 91033;
// Each hash takes 19 MB for its time, and the server shares its process and cores with the game.
constexpr int kHashesAtOnce = 4;

Seconds systemTime() {
    return std::time(nullptr);
}

// Brings a saved player up to the time of the request.
void catchUp(Request& request) {
    Player& player = request.player;
    refill(player.wallet, request.now);
    advanceHeroes(player, request.now);
    beginQuestPeriods(player, request.now);
    // Counts one login a day: a second request on the same day finds the two days equal. A clock
    // set back counts none either, since only a later day passes.
    if (dayOf(request.now) > player.lastLoginDay) {
        player.lastLoginDay = dayOf(request.now);
        player.count(Deed::kLogin);
    }
}

// The handler works on a player in memory, so its changes are saved only if it returns. The save
// follows even a handler that only reads, because catchUp() may have changed the player.
Reply runForPlayer(OpenRequest& open, std::string_view endpoint, Endpoints::Handler handler) {
    open.lobby.service.requireOpen(open.now);
    const Account account = open.accounts.verify(open.form);
    Player player = open.accounts.load(account);
    // The lobby's reply is what tells a player of the ban.
    require(player.bannedUntil <= open.now || endpoint == "0400_main.php", kCannotPlay);
    Request request{open, player};
    catchUp(request);
    Reply reply = handler(request);
    open.accounts.save(account, player);
    return reply;
}

// Lets at most so many through at once. Once closed, it lets nobody more through, and those waiting leave.
class Turnstile {
public:
    explicit Turnstile(int most) : free_(most) {}

    // Each true must be paired with one leave(), or the place is lost; false takes no place.
    bool enter() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return closed_ || free_ > 0; });
        if (closed_) return false;
        --free_;
        return true;
    }
    void leave() {
        {
            const std::scoped_lock lock(mutex_);
            ++free_;
        }
        opened_.notify_one();
    }
    void close() {
        {
            const std::scoped_lock lock(mutex_);
            closed_ = true;
        }
        // Each waiter has to wake and see closed_; waking one would leave the rest asleep.
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    int free_;
    bool closed_ = false;
};

// Hashed outside the game's lock, a few at a time, for the endpoints that set a password and no other.
std::optional<HashedPassword> hashAhead(const Endpoints& endpoints, std::string_view endpoint,
                                        const Form& form, Turnstile& hashing) {
    if (!endpoints.setsPassword(endpoint)) return std::nullopt;
    const std::optional<std::string> password = Accounts::newPasswordOf(form);
    if (!password) return std::nullopt;
    if (!hashing.enter()) throw GameServer::Closed();
    std::optional<HashedPassword> hashed;
    // The place is given back on failure too: with four places, four failed hashes that kept
    // theirs would leave later ones waiting until close().
    try {
        hashed = Accounts::hashAhead(*password);
    } catch (...) {
        hashing.leave();
        throw;
    }
    hashing.leave();
    return hashed;
}

}  // namespace

// Members are built in the order of their declaration, whatever the initialiser list says: the
// campaign reads lobby.newPlayer, the database opens a file in the folder, and the accounts take
// the database and the clock. Moving one above what it uses would hand it an unbuilt object.
struct GameServer::State {
    explicit State(const ServerOptions& options)
        : catalogue(Catalogue::load(options.catalogueDir)),
          lobby(loadLobby(options.catalogueDir, catalogue)),
          campaign(loadCampaign(options.catalogueDir, catalogue, lobby.newPlayer)),
          offers(Offers::load(options.catalogueDir, catalogue, campaign, lobby)),
          folder(options.dataDir),
          database(folder.privateFile("server.db")),
          clock(options.clock ? options.clock : systemTime),
          accounts(database, catalogue, clock, options.trustPlatformIds),
          random(options.seed != 0 ? options.seed : std::random_device{}()) {}

    const Endpoints endpoints = allEndpoints();
    const Catalogue catalogue;
    // The campaign's rewards are checked against the lobby's new player.
    const Lobby lobby;
    const Campaign campaign;
    const Offers offers;
    const DataFolder folder;
    Database database;
    Clock clock;
    Accounts accounts;
    Random random;
    std::mutex mutex;
    // Atomic because close() sets it without the mutex, and so need not wait for the request in
    // hand.
    std::atomic<bool> closed = false;
    Turnstile hashing{kHashesAtOnce};
};

GameServer::GameServer(const ServerOptions& options) : state_(std::make_unique<State>(options)) {}

GameServer::~GameServer() = default;

std::string GameServer::handle(std::string_view endpoint, const Form& form) {
    State& state = *state_;
    const auto open = state.endpoints.open.find(endpoint);
    const bool isOpen = open != state.endpoints.open.end();
    const Endpoints::Handler guarded = isOpen ? nullptr : state.endpoints.guarded.at(std::string(endpoint));
    std::optional<HashedPassword> hashed = hashAhead(state.endpoints, endpoint, form, state.hashing);

    const std::scoped_lock lock(state.mutex);
    // Read only under the lock, so that a request which was waiting for its turn when close() came
    // is turned away too.
    if (state.closed) throw Closed();
    state.accounts.handOver(std::move(hashed));
    std::string reply;
    try {
        Transaction transaction(state.database);
        OpenRequest request{form,           state.clock(), state.random, state.accounts, state.catalogue,
                            state.campaign, state.lobby,   state.offers};
        reply = (isOpen ? open->second(request) : runForPlayer(request, endpoint, guarded)).json();
        // The reply is already set here; if the commit throws, the catch below replaces it, so
        // that a failed save is not answered as a success.
        transaction.commit();
    } catch (const Refusal& refusal) {
        // The replies of sales and of using an item carry their number even when refused.
        reply = Reply(refusal.text).val(0).json();
    } catch (const std::exception& error) {
        spdlog::error("The server could not answer {}: {}", endpoint, inOwnWords(error));
        reply = Reply(kNotSaved).json();
    }
    // No password outlives its request.
    state.accounts.handOver(std::nullopt);
    return reply;
}

// Catches what is refused before handle() enters its own try block, such as a malformed body;
// Closed and std::out_of_range go on to the caller.
std::string GameServer::handleBody(std::string_view endpoint, std::string_view body) {
    try {
        return handle(endpoint, Form::parse(endpoint, body));
    } catch (const Refusal& refusal) {
        return Reply(refusal.text).json();
    }
}

// Gives the player as loaded, with no catchUp() and no check of a ban, of maintenance or of
// closing. If `use` throws, the save is skipped.
void GameServer::withPlayer(const Form& account, const std::function<void(Player&)>& use) {
    const std::scoped_lock lock(state_->mutex);
    const Account verified = state_->accounts.verify(account);
    Player player = state_->accounts.load(verified);
    // The mutex is held and is not recursive, so `use` must not call handle() or withPlayer() on
    // this server.
    use(player);
    state_->accounts.save(verified, player);
}

void GameServer::close() {
    state_->closed = true;
    state_->hashing.close();
}

const Endpoints& GameServer::endpoints() const {
    return state_->endpoints;
}

const Catalogue& GameServer::catalogue() const {
    return state_->catalogue;
}

const Campaign& GameServer::campaign() const {
    return state_->campaign;
}

const Lobby& GameServer::lobby() const {
    return state_->lobby;
}

const DataFolder& GameServer::dataFolder() const {
    return state_->folder;
}

}  // namespace sixfold::server
