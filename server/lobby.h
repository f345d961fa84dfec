#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/player.h"
#include "server/wallet.h"

namespace sixfold::server {

// What the title scene is told about the service.
struct Service {
    int lowestVersion = 0;
    std::vector<std::string> notice;  // by language; empty for none
    Seconds maintenanceUntil = 0;
    bool showMarketButton = false;

    // Refuses the request during maintenance.
    void requireOpen(Seconds now) const;
};

struct Letter {
    int type = 0;
    int code = 0;
    std::vector<Reward> attachments;
};

// What a new account begins with.
struct NewPlayer {
    std::vector<int> starters;  // heroes
    std::vector<Reward> gifts;
    std::vector<Letter> letters;
    int mainHero = kNone;
};

// What an event shows in the lobby's top bar.
struct EventIcon {
    int id = kNone;
    int title = kNone;  // text ids
    int caption = kNone;
    std::string picture;
};

// The board that the lobby opens by itself each day.
inline constexpr int kDailyBoard = 0;

// An attendance board: one reward for each day on which the player comes.
struct Board {
    int type = 0;
    EventIcon icon;
    int columns = 0;
    bool repeats = false;
    std::vector<Reward> days;
};

struct Goods {
    enum class Renewal { kNever, kDaily, kWeekly };

    int id = kNone;
    int page = 0;
    int name = kNone;  // text ids
    int description = kNone;
    Currency currency = Currency::kGold;
    int price = 0;
    int limit = kNone;
    Renewal renewal = Renewal::kNever;
    std::vector<Reward> contents;
    std::string poster = "-1";  // the picture that a package shows in place of the contents

    // The day or week in which purchases count towards the limit.
    int period(Seconds now) const;
    // kNone for goods without a limit.
    int purchasesLeft(const Player& player, Seconds now) const;
};

// Up to three goods shown side by side.
struct Package {
    EventIcon icon;
    std::vector<int> goods;
};

// The lobby's part of the catalogue: service.json and lobby.json.
struct Lobby {
    Service service;
    NewPlayer newPlayer;
    std::vector<Board> boards;
    Table<Goods> goods;
    std::vector<Package> packages;
    std::map<std::string, Letter> coupons;  // by code, in capitals
};

// `text` fills the letter's body.
void deliver(Player& player, const Letter& letter, Seconds now, const std::string& text = "");

// Throws, naming the file and the table, for a table that play would fail on or that names what `catalogue`
// lacks.
Lobby loadLobby(const std::filesystem::path& folder, const Catalogue& catalogue);

}  // namespace sixfold::server
