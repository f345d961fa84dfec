// The lobby's shop, whose goods the package events offer too.

#include <algorithm>

#include "server/endpoints.h"
#include "server/held_for_you.h"
#include "server/lobby.h"
#include "server/rewards.h"

namespace sixfold::server {
namespace {

// Takes the place of kBought when the purchase went to the post box instead of straight to the
// player.
constexpr int kBoughtAndPosted = 91058;
constexpr int kNotForSale = 91061;
constexpr int kLimitReached = 91062;
constexpr int kPurchaseLetterType = 1;
constexpr int kPurchaseLetterCode = 2;

// Goods whose limit is reached stay in the list, with 0 in bCnt.
Reply listGoods(Request& request) {
    Reply reply;
    reply.list("data");
    for (const Goods& goods : request.lobby.goods) {
        Row row{{"idx", goods.id},
                {"name", goods.name},
                {"ex", goods.description},
                {"page", goods.page},
                {"bSell", 1},
                {"priceType", static_cast<int>(goods.currency)},
                {"price", goods.price},
                {"bCnt", goods.purchasesLeft(request.player, request.now)},
                {"gCnt", goods.contents.size()},
                {"gPromo", goods.poster}};
        reply.add("data", row.add(rewardSlots(request.catalogue, goods.contents)));
    }
    return reply;
}

// Takes payment, counts the purchase against its limit, then hands the contents over directly or
// by letter.
Reply buyGoods(Request& request) {
    Player& player = request.player;
    const Goods* goods = request.lobby.goods.find(request.form.number("gIdx"));
    require(goods, kNotForSale);
    // Any value but 0 allows a purchase, the same test that addPackage uses, so the lobby's offers
    // and the shop agree.
    require(goods->purchasesLeft(player, request.now) != 0, kLimitReached);
    pay(player, goods->currency, goods->price, request.form.number("bType"));
    // The purchase is counted under the goods' own period, so goods with different periods can run
    // their limits side by side.
    player.goodsBought[goods->id].raise(goods->period(request.now));
    player.count(Deed::kBuyGoods);

    // A hero comes by post, since it is the post box that can present one.
    const bool holdsHero = std::ranges::count(goods->contents, RewardType::kHero, &Reward::type) > 0;
    // One hero sends the whole purchase by letter: a hero sold with gold means that the gold waits
    // in the post box too. Room for the letter is needed in this case alone.
    if (holdsHero) {
        requireRoomForLetters(player);
        deliver(player, {kPurchaseLetterType, kPurchaseLetterCode, goods->contents}, request.now);
    } else {
        for (const Reward& reward : goods->contents) grant(request, reward);
    }
    // The wallet is read last, so it shows the payment and anything granted directly.
    return Reply(holdsHero ? kBoughtAndPosted : kBought).add("data", walletRow(player));
}

}  // namespace

void addLobbyShopEndpoints(Endpoints& endpoints) {
    endpoints.add("0420_main_cShop.php", listGoods);
    endpoints.add("0421_main_cShop_buy.php", buyGoods);
}

}  // namespace sixfold::server
