// Pippa's shop, whose shelves are filled anew every few hours or for a fee.

#include "server/belongings.h"
#include "server/endpoints.h"
#include "server/offers.h"
#include "server/rewards.h"

namespace sixfold::server {
namespace {

// Sells from a stock drawn at random for each player, one ware from each shelf. The stock
// remembers the period in which it was drawn. Listing replaces a stock from another period before
// showing it, while buying from one is refused, so the player has to list the new goods first.
// Wares are named by their place in the stock, counted from 1, in both the list and the purchase.
constexpr int kNoSuchShelf = 91145;
constexpr int kSoldOut = 91146;
constexpr int kMoreThanStock = 91147;
constexpr int kGoodsChanged = 91148;

// Periods are counted from the clock and not from a player's last visit, so they turn for all
// players at once. With restockEvery at 14400, a time of 30000 falls in period 2.
int currentPeriod(const Request& request) {
    return static_cast<int>(request.now / request.offers.shop.restockEvery);
}

void restock(Request& request) {
    ShopStock& stock = request.player.shop;
    stock = {.period = currentPeriod(request)};
    // The last index is the upper bound, so a shelf of 4 is drawn from with 0 to 3. Each shelf
    // must hold at least one ware.
    for (const auto& shelf : request.offers.shop.shelves)
        stock.wares.push_back(shelf[request.random.between(0, static_cast<int>(shelf.size()) - 1)]);
}

Row wareRow(const Request& request, const Ware& ware) {
    const RewardLook look = describe(request.catalogue, ware.goods);
    // Null for goods that are not equipment, which then send 0 as grade and type.
    const EquipDef* piece =
        ware.goods.type == RewardType::kEquipment ? &request.catalogue.equipment.at(look.id) : nullptr;
    return {{"amount", ware.goods.amount},
            {"gType", piece ? 0 : 1},
            {"tIdx", look.id},
            {"name", look.name},
            {"ex", look.ex},
            {"img", look.img},
            {"grade", piece ? piece->grade : 0},
            {"type", piece ? piece->type : 0},
            {"price", ware.price},
            {"pType", ware.forRunes ? 1 : 0},
            {"nowHave", piece ? 0 : itemCount(request.player, look.id)}};
}

Reply listWares(Request& request) {
    const Player& player = request.player;
    const ShopRules& rules = request.offers.shop;
    if (player.shop.period != currentPeriod(request)) restock(request);
    Reply reply;
    reply.list("shop");
    // rTime is the time left in the period: at 30000 with restockEvery at 14400, it is 14400 -
    // 1200 = 13200.
    reply.add("data", walletRow(player).add({{"rType", static_cast<int>(Currency::kRunes)},
                                             {"refresh", rules.refreshRunes},
                                             {"rTime", rules.restockEvery - request.now % rules.restockEvery},
                                             {"maxEquip", request.catalogue.limits.maxEquipment},
                                             {"maxItem", kMostHeld},
                                             {"nowEquip", player.equipment.size()}}));
    int number = 0;
    // A ware that is sold out keeps its place with an amount of 0, so the numbers of the others do
    // not shift.
    for (const Ware& ware : player.shop.wares) reply.add("shop", wareRow(request, ware).add("idx", ++number));
    return reply;
}

Reply buy(Request& request) {
    Player& player = request.player;
    const int number = request.form.number("sIdx");
    const int count = request.form.number("sCnt");
    require(player.shop.period == currentPeriod(request), kGoodsChanged);
    require(number >= 1 && number <= std::ssize(player.shop.wares), kNoSuchShelf);
    Ware& ware = player.shop.wares[number - 1];
    require(ware.goods.amount > 0, kSoldOut);
    // This must precede the payment, where a negative count would make the price negative.
    require(count > 0, kWrongAmount);
    require(count <= ware.goods.amount, kMoreThanStock);
    if (ware.goods.type == RewardType::kEquipment) requireArmouryRoom(request.catalogue, player, count);

    // The price is widened before it is multiplied: 50000 times 50000 is already more than a
    // 32-bit int holds.
    pay(player, ware.forRunes ? Currency::kRunes : Currency::kGold, std::int64_t{ware.price} * count);
    ware.goods.amount -= count;
    grant(request.catalogue, request.player, {ware.goods.type, ware.goods.id, count});
    player.count(Deed::kBuyGoods, count);
    return Reply();
}

Reply refresh(Request& request) {
    pay(request.player, Currency::kRunes, request.offers.shop.refreshRunes, request.form.number("bType"));
    // The new stock bears the current period, so a paid refresh does not put off the next regular
    // restock.
    restock(request);
    return Reply();
}

}  // namespace

void addShopEndpoints(Endpoints& endpoints) {
    endpoints.add("0600_shop.php", listWares);
    endpoints.add("0610_shop_buy.php", buy);
    endpoints.add("0620_shop_update.php", refresh);
}

}  // namespace sixfold::server
