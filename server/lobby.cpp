#include "server/lobby.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "server/catalogue_checks.h"
#include "server/json_file.h"
#include "server/refusal.h"
#include "server/rewards.h"
#include "server/rewards_fit.h"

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
// Goods are numbered for the shop's wire, and packages name them by these numbers.
constexpr Bounds kGoodsIds{1, 9999};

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

// Using one item is asked for, so a use that would take a new player past what may be held refuses every one
// of them, as an opened chest would: it is checked from the new player's state, as the chests are.
void requireUsable(const Catalogue& catalogue, const Holdings& start) {
    for (std::size_t index = 0; index < catalogue.items.size(); ++index) {
        const ItemDef& item = catalogue.items[index];
        if (item.use == ItemUse::kNothing || item.use == ItemUse::kChest) continue;
        Holdings after = start;
        after.use(item);
        // The items of items.json come first, in its order, and the heroes' souls after them.
        after.requireHeld(
            Place{"items.json", fmt::format("/items/{}/value", index), std::to_string(item.value)},
            fmt::format("using one item {}", item.id));
    }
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
    const Field letters = row.at("letters");
    kit.letters = letters.list({0, kRewardSlots}, [&](const Field& letter) {
        return letter.object([&](Fields& fields) { return readLetter(fields, catalogue); });
    });
    const Field mainHero = row.at("mainHero");
    kit.mainHero = mainHero.number(kHeroIds);
    // The main hero leads a unit from the start.
    if (std::ranges::count(kit.starters, kit.mainHero) == 0)
        mainHero.refuse("it must be one of the starters");
    // Pieces of every id share the armoury, so the gifts are counted with the starters and each other.
    Holdings start = Holdings::ofKit(catalogue, kit);
    start.requireHeld(gifts.place(), "the starters and the gifts");
    // A new player who receives every first letter at once must be able to hold what they bring.
    start.addLetters(kit.letters);
    start.requireHeld(letters.place(), "the letters");
    requireUsable(catalogue, start);
    start.useHeldItems();
    start.requireHeld(row.self().place(), "the starters, the gifts and the letters, with their items used,");
    // Later rewards are checked from this state, and so is another use.
    requireUsable(catalogue, start);
    return kit;
}

// Each of `rewards`, given alone to a new player, must fit what they hold.
void requireReceivable(const Field& list, std::span<const Reward> rewards, const Holdings& start,
                       std::string_view given) {
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        Holdings after = start;
        after.add(rewards[index]);
        after.requireHeld(list[index].place(), given);
    }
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
Board readBoard(Fields& row, const Catalogue& catalogue, const Holdings& start, IdSpace& events) {
    Board board{.type = row.number("type", {0, 99}),
                .icon = readIcon(row.at("icon"), events),
                .columns = row.number("columns", {1, 10}),
                .repeats = row.flag("repeats")};
    const Field days = row.at("days");
    board.days = readRewards(days, catalogue, {1, 366});
    requireReceivable(days, board.days, start, "the day's reward");
    return board;
}

Goods readGoods(Fields& row, const Catalogue& catalogue, const Holdings& start) {
    Goods goods{.id = row.number("id", kGoodsIds),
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
    Holdings after = start;
    for (const Reward& reward : goods.contents) after.add(reward);
    after.requireHeld(contents.place(), "the contents");
    if (const auto poster = row.find("poster")) goods.poster = poster->text(kShortName);
    return goods;
}

Package readPackage(Fields& row, const Table<Goods>& goods, IdSpace& events) {
    Package package{.icon = readIcon(row.at("icon"), events)};
    package.goods = row.at("goods").list({1, 3}, [&](const Field& id) {
        return requireRow(id.place(), goods, id.number(kGoodsIds), "goods").id;
    });
    return package;
}

// A coupon is looked up by its code in capitals, with no spaces.
bool isCouponCode(const std::string& code) {
    return !code.empty() && code.size() <= kShortName &&
           std::ranges::all_of(code, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

void readLobbyFile(Fields& fields, const Catalogue& catalogue, Lobby& lobby) {
    IdSpace events("event");
    lobby.newPlayer =
        fields.at("newPlayer").object([&](Fields& row) { return readNewPlayer(row, catalogue); });
    const Holdings start = Holdings::ofNewPlayer(catalogue, lobby.newPlayer);
    IdSpace boardTypes("board");
    const Field boards = fields.at("boards");
    lobby.boards = readRows<Board>(boards, {1, 99}, boardTypes, "type", &Board::type,
                                   [&](Fields& row) { return readBoard(row, catalogue, start, events); });
    if (std::ranges::count(lobby.boards, kDailyBoard, &Board::type) == 0)
        boards.refuse(fmt::format("one board must be of type {}, the daily board", kDailyBoard));
    IdSpace goodsIds("goods");
    const std::vector<Goods> goods =
        readRows<Goods>(fields.at("goods"), kRows, goodsIds, "id", &Goods::id,
                        [&](Fields& row) { return readGoods(row, catalogue, start); });
    lobby.goods.assign(goods.begin(), goods.end());
    lobby.packages = fields.at("packages").list({0, 99}, [&](const Field& package) {
        return package.object([&](Fields& row) { return readPackage(row, lobby.goods, events); });
    });
    fields.at("coupons").members(kRows, [&](const std::string& code, const Field& letter) {
        if (!isCouponCode(code))
            letter.refuse(
                fmt::format("a coupon's code is of capitals and digits only, at most {}", kShortName));
        const Letter& read = lobby.coupons[code] =
            letter.object([&](Fields& row) { return readLetter(row, catalogue); });
        // A coupon is most often redeemed by a player who has just joined.
        Holdings after = start;
        for (const Reward& attachment : read.attachments) after.add(attachment);
        after.requireHeld(letter.place(), "the coupon's letter");
    });
}

}  // namespace

void deliver(Player& player, const Letter& letter, Seconds now, const std::string& text) {
    const int id = player.newSerial();
    player.posts.emplace(id, Post{id, letter.type, letter.code, text, now, letter.attachments});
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
