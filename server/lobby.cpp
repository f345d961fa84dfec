#include "server/lobby.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "server/catalogue_checks.h"
#include "server/json_file.h"
#include "server/refusal.h"
#include "server/rewards.h"

namespace sixfold::server {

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

constexpr Word<Currency> kCurrencies[] = {{"gold", Currency::kGold}, {"runes", Currency::kRunes}};
constexpr Word<Goods::Renewal> kRenewals[] = {{"never", Goods::Renewal::kNever},
                                              {"daily", Goods::Renewal::kDaily},
                                              {"weekly", Goods::Renewal::kWeekly}};
// A letter's kind and wording are text ids counted from the post box's first.
constexpr Bounds kLetterTexts{0, 999};
constexpr std::size_t kLongestNotice = 2000;
constexpr std::size_t kLanguages = 3;

Service readService(Fields& row) {
    return {.lowestVersion = row.number("lowestVersion", {0, kTextId.most}),
            .notice = row.at("notice").list({0, kLanguages},
                                            [](const Field& text) { return text.text(kLongestNotice); }),
            // A moment in the client's 32-bit seconds.
            .maintenanceUntil = row.number("maintenanceUntil", {0, kIntMost}),
            .showMarketButton = row.flag("showMarketButton")};
}

Letter readLetter(Fields& row, const Catalogue& catalogue) {
    Letter letter{.type = row.number("type", kLetterTexts), .code = row.number("code", kLetterTexts)};
    const Field attachments = row.at("attachments");
    letter.attachments = readRewards(attachments, catalogue, {0, kRewardSlots});
    requireHoldable(attachments, letter.attachments);
    return letter;
}

// A new account is saved with all of these, and the lobby shows its main hero.
NewPlayer readNewPlayer(Fields& row, const Catalogue& catalogue) {
    NewPlayer kit;
    const Field starters = row.at("starters");
    IdSpace heroes("starter");
    // Each starter leads a unit of the line-up.
    kit.starters =
        starters.list({1, catalogue.limits.maxStarters, kMaxStartersFrom}, [&](const Field& starter) {
            const int hero = starter.number(kHeroIds);
            requirePlayable(starter.place(), catalogue, hero);
            heroes.claim(starter, hero);
            return hero;
        });
    // The reinforcement tutorial asks after the player's own hero.
    if (std::ranges::count(kit.starters, kPlayerHero) == 0)
        starters.refuse(fmt::format("the player's own hero {} must be among them", kPlayerHero));
    const Field gifts = row.at("gifts");
    kit.gifts = readRewards(gifts, catalogue, kRows);
    requireHoldable(gifts, kit.gifts);
    kit.letters = row.at("letters").list({0, kRewardSlots}, [&](const Field& letter) {
        return letter.object([&](Fields& fields) { return readLetter(fields, catalogue); });
    });
    const Field mainHero = row.at("mainHero");
    kit.mainHero = mainHero.number(kHeroIds);
    // The main hero leads a unit from the start.
    if (std::ranges::count(kit.starters, kit.mainHero) == 0)
        mainHero.refuse("it must be one of the starters");
    return kit;
}

// The lobby lists boards and packages together, as events told apart by their icons' ids.
EventIcon readIcon(const Field& field, IdSpace& events) {
    return field.object([&](Fields& row) {
        EventIcon icon{.id = row.number("id", {1, 999}),
                       .title = row.number("title", kTextId),
                       .caption = row.number("caption", kTextId),
                       .picture = row.at("picture").text(kShortName)};
        events.claim(row.at("id"), icon.id);
        return icon;
    });
}

// The day to show is counted round the board's days.
Board readBoard(Fields& row, const Catalogue& catalogue, IdSpace& events) {
    return {.type = row.number("type", {0, 99}),
            .icon = readIcon(row.at("icon"), events),
            .columns = row.number("columns", {1, 10}),
            .repeats = row.flag("repeats"),
            .days = readRewards(row.at("days"), catalogue, {1, 366})};
}

Goods readGoods(Fields& row, const Catalogue& catalogue) {
    Goods goods{.id = row.number("id", {1, 9999}),
                .page = row.number("page", {0, 9}),
                .name = row.number("name", kTextId),
                .description = row.number("description", kTextId),
                .currency = row.word<Currency>("currency", kCurrencies),
                .price = row.number("price", kPrice),
                .limit = row.number("limit", {1, 9999}, kNone),
                .renewal = row.word<Goods::Renewal>("renewal", kRenewals, Goods::Renewal::kNever)};
    const Field contents = row.at("contents");
    goods.contents = readRewards(contents, catalogue, {1, kRewardSlots});
    requireHoldable(contents, goods.contents);
    if (const auto poster = row.find("poster")) goods.poster = poster->text(kShortName);
    return goods;
}

Package readPackage(Fields& row, const Table<Goods>& goods, IdSpace& events) {
    Package package{.icon = readIcon(row.at("icon"), events)};
    package.goods = row.at("goods").list({1, 3}, [&](const Field& id) {
        return requireRow(id.place(), goods, id.number({1, 9999}), "goods").id;
    });
    return package;
}

// A coupon is looked up by its code in capitals, with no spaces.
bool isCouponCode(const std::string& code) {
    return !code.empty() && code.size() <= kShortName &&
           std::ranges::all_of(code, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

template <typename Row, typename Read>
std::vector<Row> readUnique(const Field& list, const Bounds& count, const char* kind, const char* key,
                            int Row::*id, Read read) {
    IdSpace ids(kind);
    return list.list(count, [&](const Field& field) {
        return field.object([&](Fields& fields) {
            Row row = read(fields);
            ids.claim(fields.at(key), row.*id);
            return row;
        });
    });
}

void readLobbyFile(Fields& fields, const Catalogue& catalogue, Lobby& lobby) {
    IdSpace events("event");
    lobby.newPlayer =
        fields.at("newPlayer").object([&](Fields& row) { return readNewPlayer(row, catalogue); });
    lobby.boards = readUnique(fields.at("boards"), {1, 99}, "board", "type", &Board::type,
                              [&](Fields& row) { return readBoard(row, catalogue, events); });
    const Field boards = fields.at("boards");
    if (std::ranges::count(lobby.boards, kDailyBoard, &Board::type) == 0)
        boards.refuse(fmt::format("one board must be of type {}, the daily board", kDailyBoard));
    const std::vector<Goods> goods = readUnique(fields.at("goods"), kRows, "goods", "id", &Goods::id,
                                                [&](Fields& row) { return readGoods(row, catalogue); });
    lobby.goods.assign(goods.begin(), goods.end());
    lobby.packages = fields.at("packages").list({0, 99}, [&](const Field& package) {
        return package.object([&](Fields& row) { return readPackage(row, lobby.goods, events); });
    });
    fields.at("coupons").members(kRows, [&](const std::string& code, const Field& letter) {
        if (!isCouponCode(code))
            letter.refuse(
                fmt::format("a coupon's code is of capitals and digits only, at most {}", kShortName));
        lobby.coupons[code] = letter.object([&](Fields& row) { return readLetter(row, catalogue); });
    });
}

}  // namespace

void deliver(Player& player, const Letter& letter, Seconds now, const std::string& text) {
    const int id = player.newSerial();
    player.posts[id] = {id, letter.type, letter.code, text, now, letter.attachments};
}

Lobby loadLobby(const std::filesystem::path& folder, const Catalogue& catalogue) {
    Lobby lobby;
    readCatalogueFile(folder, "service.json",
                      [&](const Field& file) { lobby.service = file.object(readService); });
    readCatalogueFile(folder, "lobby.json", [&](const Field& file) {
        file.object([&](Fields& fields) { readLobbyFile(fields, catalogue, lobby); });
    });
    return lobby;
}

}  // namespace sixfold::server
