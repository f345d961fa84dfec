#include "server/lobby.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "server/catalogue_checks.h"
#include "server/json_file.h"
#include "server/refusal.h"

namespace sixfold::server {

NLOHMANN_JSON_SERIALIZE_ENUM(Currency, {{Currency::kGold, "gold"}, {Currency::kRunes, "runes"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Goods::Renewal, {{Goods::Renewal::kNever, "never"},
                                              {Goods::Renewal::kDaily, "daily"},
                                              {Goods::Renewal::kWeekly, "weekly"}})
SIXFOLD_CHECKED(Service, lowestVersion, notice, maintenanceUntil, showMarketButton)
SIXFOLD_CHECKED(Letter, type, code, attachments)
SIXFOLD_CHECKED(NewPlayer, starters, gifts, letters, mainHero)
SIXFOLD_CHECKED(EventIcon, id, title, caption, picture)
SIXFOLD_CHECKED(Board, type, icon, columns, repeats, days)
SIXFOLD_CHECKED_WITH_DEFAULT(Goods, id, page, name, description, currency, price, limit, renewal, contents,
                             poster)
SIXFOLD_CHECKED(Package, icon, goods)

void Service::requireOpen(Seconds now) const {
    constexpr int kUnderMaintenance = 91008;
    require(now >= maintenanceUntil, kUnderMaintenance);
}

int Goods::period(Seconds now) const {
    if (renewal == Renewal::kNever) return 0;
    return renewal == Renewal::kDaily ? dayOf(now) : weekOf(now);
}

int Goods::purchasesLeft(const Player& player, Seconds now) const {
    if (limit == kNone) return kNone;
    const auto bought = player.goodsBought.find(id);
    return bought == player.goodsBought.end() ? limit : std::max(0, limit - bought->second.in(period(now)));
}

namespace {

bool givesHero(const std::vector<Reward>& rewards, int hero) {
    return std::ranges::any_of(
        rewards, [&](const Reward& reward) { return reward.type == RewardType::kHero && reward.id == hero; });
}

// A new account is saved with all of these, and the lobby shows its main hero.
void checkNewPlayer(const NewPlayer& kit, const Catalogue& catalogue) {
    for (const int hero : kit.starters) requirePlayable("the new player's starters", catalogue, hero);
    // The reinforcement tutorial asks after the player's own hero.
    if (std::ranges::count(kit.starters, kPlayerHero) == 0) {
        throw std::runtime_error(fmt::format(
            "the new player's starters: the player's own hero {} is not among them", kPlayerHero));
    }
    requireRewards("the new player's gifts", catalogue, kit.gifts);
    for (const Letter& letter : kit.letters)
        requireRewards("the new player's letters", catalogue, letter.attachments);
    if (std::ranges::count(kit.starters, kit.mainHero) == 0 && !givesHero(kit.gifts, kit.mainHero)) {
        throw std::runtime_error(fmt::format(
            "the new player's main hero: hero {} is not one of the heroes it is given", kit.mainHero));
    }
}

// The lobby shows every board's days and every package's goods, and the daily board opens by itself.
void checkLobby(const Lobby& lobby, const Catalogue& catalogue) {
    checkNewPlayer(lobby.newPlayer, catalogue);
    for (const Board& board : lobby.boards)
        requireRewards(fmt::format("the days of attendance board {}", board.type), catalogue, board.days);
    if (std::ranges::count(lobby.boards, kDailyBoard, &Board::type) == 0) {
        throw std::runtime_error(
            fmt::format("the attendance boards: there is none of type {}, the daily board", kDailyBoard));
    }
    for (const Goods& goods : lobby.goods)
        requireRewards(fmt::format("the contents of goods {}", goods.id), catalogue, goods.contents);
    for (const Package& package : lobby.packages) {
        for (const int goods : package.goods)
            requireRow(fmt::format("the goods of package {}", package.icon.id), lobby.goods, goods, "goods");
    }
    for (const auto& [code, letter] : lobby.coupons)
        requireRewards(fmt::format("coupon {}", code), catalogue, letter.attachments);
}

}  // namespace

void deliver(Player& player, const Letter& letter, Seconds now, const std::string& text) {
    const int id = player.newSerial();
    player.posts[id] = {id, letter.type, letter.code, text, now, letter.attachments};
}

Lobby loadLobby(const std::filesystem::path& folder, const Catalogue& catalogue) {
    Lobby lobby;
    readJsonFile(folder / "service.json", [&](const CheckedJson& json) { json.get_to(lobby.service); });
    readJsonFile(folder / "lobby.json", [&](const CheckedJson& json) {
        json.at("newPlayer").get_to(lobby.newPlayer);
        json.at("boards").get_to(lobby.boards);
        // The day to show is counted round the board's days.
        for (const Board& board : lobby.boards) {
            if (board.days.empty())
                throw std::runtime_error(fmt::format("attendance board {} has no days", board.type));
        }
        json.at("goods").get_to<std::vector<Goods>>(lobby.goods);
        json.at("packages").get_to(lobby.packages);
        json.at("coupons").get_to(lobby.coupons);
        checkLobby(lobby, catalogue);
    });
    return lobby;
}

}  // namespace sixfold::server
