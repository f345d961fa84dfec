// The way in: the version check, the login and the making of an account.

#include "server/accounts.h"
#include "server/army.h"
#include "server/base_tables.h"
#include "server/endpoints.h"
#include "server/lobby.h"
#include "server/names.h"
#include "server/rewards.h"
#include "server/standing.h"

namespace sixfold::server {
namespace {

constexpr int kNoAccountYet = 0;
constexpr int kSignedIn = 1;
constexpr int kLoginIsFree = 91018;
constexpr int kNameIsFree = 91026;
constexpr int kJoined = 91029;
constexpr int kAlreadyJoined = 91038;
constexpr int kOfferEditionChange = 92008;

enum NoticeType { kNoNotice = -1, kNotice = 0, kMaintenance = 1 };

Reply checkInput(OpenRequest& request) {
    const int type = request.form.number("type");
    require(type == 0 || type == 1, kWrongInput);
    if (type == 0) {
        requireFreeLogin(request.accounts, request.form.text("str"));
        return Reply(kLoginIsFree);
    }
    requireFreeName(request.accounts, request.form.text("str"));
    return Reply(kNameIsFree);
}

Reply checkService(OpenRequest& request) {
    const Service& service = request.lobby.service;
    const auto language = static_cast<std::size_t>(request.form.number("lang"));
    const std::string message =
        service.notice.empty() ? "" : service.notice[language < service.notice.size() ? language : 0];
    const Seconds closedFor =
        std::clamp<Seconds>(service.maintenanceUntil - request.now, 0, kLongestCountdown);
    const NoticeType type = closedFor > 0 ? kMaintenance : message.empty() ? kNoNotice : kNotice;
    return Reply()
        .add("ver", {{"ver", service.lowestVersion}})
        .add("notice", {{"idx", 1},
                        {"type", int{type}},
                        {"time", closedFor},
                        {"msg", message},
                        {"bMarket", service.showMarketButton}});
}

// A new platform sign-in is offered the account whose login and password the device holds.
std::string loginToLink(OpenRequest& request) {
    const std::optional<Account> account = request.accounts.withLogin(request.form.text("id"));
    const bool linkable = account && account->platform.empty() &&
                          request.accounts.isPassword(*account, request.form.text("pass"));
    return linkable ? request.form.text("id") : "";
}

Reply identify(OpenRequest& request) {
    request.lobby.service.requireOpen(request.now);
    const std::optional<Account> account = request.accounts.find(request.form);
    if (!account) return Reply(kNoAccountYet).add("user", {{"id", loginToLink(request)}});
    const Player player = request.accounts.load(*account);
    return Reply(player.edition == request.form.number("vType") ? kSignedIn : kOfferEditionChange)
        .add("user", standingRow(player, request.now).add("id", account->login));
}

// The client reads the base tables before it looks at the code, so a refusal carries them too.
Reply logIn(OpenRequest& request) {
    Reply reply;
    try {
        reply = identify(request);
    } catch (const Refusal& refusal) {
        reply = Reply(refusal.text);
    }
    addBaseTables(reply, request.catalogue);
    return reply;
}

Reply changeEdition(Request& request) {
    request.player.edition = request.form.number("vType");
    return Reply();
}

Player newPlayer(const OpenRequest& request) {
    const NewPlayer& kit = request.lobby.newPlayer;
    Player player{.edition = request.form.number("vType"), .joinedAt = request.now, .mainHero = kit.mainHero};
    // Gauges that have waited since the epoch are full.
    refill(player.wallet, request.now);
    for (const int hero : kit.starters) addHero(request.catalogue, player, hero).starter = true;
    for (const Reward& gift : kit.gifts) grant(request.catalogue, player, gift);
    for (const Letter& letter : kit.letters) deliver(player, letter, request.now);
    return player;
}

Reply join(OpenRequest& request) {
    const Form& form = request.form;
    request.lobby.service.requireOpen(request.now);
    Account account{.platform = request.accounts.platformOf(form)};
    if (account.platform.empty()) {
        requireFreeLogin(request.accounts, form.text("id"));
        requireNewPassword(form.text("pass"), form.text("pass2"));
        account.login = form.text("id");
        account.passwordHash = request.accounts.hashPassword(form.text("pass"));
    } else {
        require(!request.accounts.withPlatform(account.platform), kAlreadyJoined);
    }
    request.accounts.create(account, newPlayer(request));
    return Reply(kJoined);
}

// Bytes that are not valid UTF-8 would make the reply unreadable.
const std::string& printable(const std::string& text) {
    require(std::ranges::all_of(text, [](char letter) { return letter >= ' ' && letter <= '~'; }),
            kWrongInput);
    return text;
}

// A connection test: it answers with what it was sent.
Reply echo(OpenRequest& request) {
    const Form& form = request.form;
    return Reply().add("data", {{"uuid", printable(form.text("uuid"))},
                                {"pId", printable(form.text("pId"))},
                                {"pType", form.number("pType")}});
}

}  // namespace

void addTitleEndpoints(Endpoints& endpoints) {
    endpoints.add("0000_input_check.php", checkInput);
    endpoints.add("0100_title_check.php", checkService);
    endpoints.add("0110_title_user.php", logIn);
    endpoints.add("0111_title_user_version.php", changeEdition);
    endpoints.add("0120_title_Join.php", join, Hashing::kNewPassword);
    endpoints.add("9900_test.php", echo);
}

}  // namespace sixfold::server
