#include "server/lobby.h"

#include <fmt/core.h>

#include <stdexcept>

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

void deliver(Player& player, const Letter& letter, Seconds now, const std::string& text) {
    const int id = player.newSerial();
    player.posts[id] = {id, letter.type, letter.code, text, now, letter.attachments};
}

Lobby loadLobby(const std::filesystem::path& folder) {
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
    });
    return lobby;
}

}  // namespace sixfold::server
