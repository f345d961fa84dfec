// The lobby screen: the player's record, the main hero, the events, attendance and stamina.

#include "server/army.h"
#include "server/campaign.h"
#include "server/endpoints.h"
#include "server/endpoints/quests.h"
#include "server/held_for_you.h"
#include "server/lobby.h"
#include "server/rewards.h"
#include "server/standing.h"

namespace sixfold::server {
namespace {

// Sent as the reply's code, in place of 0, when today's daily reward is still to be claimed.
constexpr int kOpenDailyBoard = -1;
constexpr int kNoSuchBoard = 91032;
constexpr int kStaminaTooFull = 91090;
constexpr int kNoStaminaPurchasesLeft = 91091;
constexpr int kAlreadyAttended = 90182;

constexpr int kBoardEvent = 1;
constexpr int kPackageEvent = 2;
constexpr const char* kBackground = "2";

constexpr int kStaminaPortion = 60;
// This limits what the player holds before a purchase, not after it: 998 may still buy a portion,
// 999 may not.
constexpr int kMostStaminaToBuyAt = 999;
// In runes, for each purchase of a day.
constexpr std::array kStaminaPrices{20, 30, 40, 60, 80};

// Where a player stands on a board today.
struct BoardView {
    int day = 0;  // from 1: the one to claim, or else the one last claimed
    bool claimable = false;
    bool finished = false;
};

// Works out the player's place on a board from two stored values, the number of days claimed and
// the day of the last claim. The board must have at least one day, since its length is a divisor
// below.
BoardView viewOf(const Board& board, Request& request) {
    const Attendance& attendance = request.player.boards[board.type];
    const int length = static_cast<int>(board.days.size());
    // The comparison is not for equality, so a player who has claimed more days than the board now
    // has counts as finished too.
    const bool finished = !board.repeats && attendance.days >= length;
    // One claim a day is allowed. A missed day does not set the player back, because the place
    // follows from the days claimed and not from the calendar.
    const bool claimable = !finished && attendance.lastDay < dayOf(request.now);
    // The record's model keeps `days` at 1 or more once a day has been claimed.
    const int last = std::max(0, attendance.days - (claimable ? 0 : 1));
    // On a repeating board of 7 days with 7 claimed, the next day gives last = 7 and 7 % 7 + 1 =
    // 1, so the round starts again. After that claim days is 8, last is again 7, and day 1 is
    // shown as the one last claimed.
    return {last % length + 1, claimable, finished};
}

// Boards and packages share this row, and kind tells how to read its three numbered pairs. A board
// sends its columns as the first id, then whether a claim waits and which day it is. A package
// sends the ids of its goods and a 1 or 0 for each.
Row eventRow(const EventIcon& icon, int kind, int type, std::array<int, 3> ids, std::array<int, 3> values) {
    Row row{{"idx", icon.id}, {"name", icon.title}, {"icon", icon.picture}, {"iconName", icon.caption},
            {"kind", kind},   {"type", type},       {"sTime", ""},          {"eTime", ""}};
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
        const std::string number = std::to_string(slot + 1);
        row.add("aIdx" + number, ids[slot]).add("val" + number, values[slot]);
    }
    return row;
}

void addBoard(Reply& reply, const Board& board, Request& request) {
    const BoardView view = viewOf(board, request);
    // A finished board sends neither an icon nor its rewards.
    if (view.finished) return;
    // The daily board opens by itself and must be claimed, with no reload after it: its icon is only ever
    // seen once the day's reward is gone.
    const bool waiting = view.claimable && board.type != kDailyBoard;
    reply.add("event", eventRow(board.icon, kBoardEvent, board.type, {board.columns, kNone, kNone},
                                {waiting, view.day, 0}));
    // Days are numbered from 1, to agree with the day that viewOf gives.
    int day = 0;
    for (const Reward& reward : board.days) {
        reply.add("att", rewardRow(request.catalogue, reward).add("att", board.type).add("day", ++day));
    }
}

// Shows up to three of the package's goods; those past the third are left out. With goods 4 and 9,
// of which 9 is used up, the ids are 4, 9 and kNone and the offers 1, 0 and 0. Each id must be
// among the lobby's goods.
void addPackage(Reply& reply, const Package& package, const Request& request) {
    std::array ids{kNone, kNone, kNone};
    std::array offered{0, 0, 0};
    for (std::size_t slot = 0; slot < std::min(package.goods.size(), ids.size()); ++slot) {
        ids[slot] = package.goods[slot];
        offered[slot] = request.lobby.goods.at(ids[slot]).purchasesLeft(request.player, request.now) != 0;
    }
    // A package with nothing left to buy is not shown at all.
    if (offered != std::array{0, 0, 0})
        reply.add("event", eventRow(package.icon, kPackageEvent, 0, ids, offered));
}

// The main hero must be one the player has. Both changeMainHero here and the hero screen's request
// keep to that.
Row mainHeroCells(const Request& request) {
    const Hero& hero = request.player.heroes.at(request.player.mainHero);
    const SkinDef& skin = skinOf(request.catalogue, hero);
    return {{"mHeroIdx", hero.id},         {"mHeroImg1", skin.image1()}, {"mHeroImg2", skin.image2()},
            {"mHeroSkin", skin.id()},      {"mPx1", kPictureOffsetX},    {"mPy1", kPictureOffsetY},
            {"mPx2", kPictureOffsetX},     {"mPy2", kPictureOffsetY},    {"mMarry", hero.married},
            {"mAffection", hero.affection}};
}

// The count doubles as the index of the next price: after two purchases the next costs
// kStaminaPrices[2], which is 40 runes.
std::size_t staminaBoughtToday(const Request& request) {
    return request.player.staminaBought.in(dayOf(request.now));
}

// The wallet with the terms of the next stamina purchase.
Row staminaRow(const Request& request) {
    const std::size_t bought = staminaBoughtToday(request);
    // After the fifth purchase the count is past the end of the prices, so this guards the lookup
    // below, and the row then carries kNone and a price of 0.
    const bool forSale = bought < kStaminaPrices.size();
    return walletRow(request.player)
        .add({{"stTime", untilRefill(request.player.wallet.stamina, kStaminaRefill, request.now)},
              {"stBuyCnt", bought},
              {"stBuyType", forSale ? static_cast<int>(Currency::kRunes) : kNone},
              {"stBuyNeed", forSale ? kStaminaPrices[bought] : 0},
              {"stGetAmount", kStaminaPortion}});
}

// The type may come from the client, so an unknown one is refused. showLobby asks for the daily
// board, so a lobby without one cannot be shown.
const Board& boardOfType(const Lobby& lobby, int type) {
    const auto board = std::ranges::find(lobby.boards, type, &Board::type);
    require(board != lobby.boards.end(), kNoSuchBoard);
    return *board;
}

// Gathers the whole screen in one reply. Nothing is claimed here: the reply's code tells the
// client that the daily reward is waiting, and the claim itself comes through attend.
Reply showLobby(Request& request) {
    const Player& player = request.player;
    const BoardView daily = viewOf(boardOfType(request.lobby, kDailyBoard), request);
    Row main{{"attDay", daily.day},
             {"nowStage", request.campaign.nextStage(player)},
             {"nowBack", kBackground},
             {"post", receivableLetters(request.catalogue, player)},
             {"stMax", kStaminaRefill.cap},
             {"stMaxHave", kMostStaminaToBuyAt},
             {"stHealTime", kStaminaRefill.step},
             {"stHealAmount", 1},
             {"skinTicket", player.wallet.skinTickets},
             {"bAchieveQuest", hasClaimableQuest(request)}};
    main.add(standingRow(player, request.now)).add(staminaRow(request));
    main.add(passCells(player.wallet, request.now)).add(mainHeroCells(request));

    Reply reply(daily.claimable ? kOpenDailyBoard : 0);
    reply.add("main", main).list("event").list("att");
    for (const Board& board : request.lobby.boards) addBoard(reply, board, request);
    for (const Package& package : request.lobby.packages) addPackage(reply, package, request);
    return reply;
}

Reply attend(Request& request) {
    const Board& board = boardOfType(request.lobby, request.form.number("attType"));
    // The view is taken before the count goes up, so its day is the one being claimed. With two
    // days claimed it is 3, and the reward is board.days.at(2).
    const BoardView view = viewOf(board, request);
    require(view.claimable, kAlreadyAttended);
    Attendance& attendance = request.player.boards[board.type];
    raiseCount(attendance.days);
    // Setting today's date is what makes a second claim on the same day fail.
    attendance.lastDay = dayOf(request.now);
    // The other boards pay their rewards but do not count as attendance.
    if (board.type == kDailyBoard) request.player.count(Deed::kAttend);
    // The reply describes what grant returns and not the board's entry.
    const Reward given = grant(request, board.days.at(view.day - 1));
    return Reply().add(
        "data", walletRow(request.player).add("day", view.day).add(rewardRow(request.catalogue, given)));
}

// The heroes take turns: the one after the hero on screen steps up.
Reply changeMainHero(Request& request) {
    const std::map<int, Hero>& heroes = request.player.heroes;
    // This finds the first hero with an id above the given one and wraps round at the end. With
    // heroes 3, 8 and 12, 8 leads to 12 and 12 to 3; an id the player lacks, such as 5, leads to
    // 8. The player must have at least one hero.
    const auto next = heroes.upper_bound(request.form.number("hIdx"));
    request.player.mainHero = (next == heroes.end() ? heroes.begin() : next)->first;
    return Reply().add("main", mainHeroCells(request));
}

// Charges the price for the count before this purchase. The reply works the terms out again after
// the raise, so a first purchase costs 20 runes and the answer quotes 30 for the next.
Reply buyStamina(Request& request) {
    Player& player = request.player;
    const std::size_t bought = staminaBoughtToday(request);
    require(bought < kStaminaPrices.size(), kNoStaminaPurchasesLeft);
    require(player.wallet.stamina.amount < kMostStaminaToBuyAt, kStaminaTooFull);
    pay(player, Currency::kRunes, kStaminaPrices[bought], request.form.number("bType"));
    player.staminaBought.raise(dayOf(request.now));
    grant(request, {RewardType::kStamina, 0, kStaminaPortion});
    return Reply(kBought).add("data", staminaRow(request));
}

}  // namespace

void addLobbyEndpoints(Endpoints& endpoints) {
    endpoints.add("0400_main.php", showLobby);
    endpoints.add("0401_main_att.php", attend);
    endpoints.add("0402_main_hero_change.php", changeMainHero);
    endpoints.add("0403_main_stamina_buy.php", buyStamina);
}

}  // namespace sixfold::server
