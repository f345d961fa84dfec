/*
 * Loads the shop's goods, fills their cards and takes a purchase from the tap to the server's
 * reply. The panel in use hands over a Counter, which supplies the lobby state to enter and the
 * callbacks for a new list or a refusal. A tap leads through checkCashShopItem to the checkout,
 * whose answer sends the purchase request. Goods are passed along by index, because each new list
 * replaces the rows.
 */
#include "scenes/main/shop_goods.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "engine/ui/pointer_event.h"
#include "scenes/common/pictures.h"
#include "scenes/common/wallet.h"
#include "scenes/main/record_fields.h"

namespace sixfold::main {
namespace {

const Fields<cashShopData> kGoodsFields{
    {"idx", &cashShopData::idx},   {"name", &cashShopData::name},           {"ex", &cashShopData::ex},
    {"page", &cashShopData::page}, {"priceType", &cashShopData::priceType}, {"price", &cashShopData::price},
    {"bCnt", &cashShopData::bCnt}, {"gPromo", &cashShopData::promoImg}};

// Goods with another price type are still listed, but without a price icon, and a tap on them
// opens no checkout.
bool hasKnownPrice(const cashShopData& goods) {
    return goods.priceType == PRICE_TYPE::GOLD || goods.priceType == PRICE_TYPE::RUNE;
}

}  // namespace

ShopGoods::ShopGoods(Lobby& lobby, Checkout& checkout) : lobby_(lobby), checkout_(checkout) {}

// The counter is stored before the request because the reply handler uses whichever counter is set
// when it runs. The purchase mark starts afresh with each opening.
void ShopGoods::open(Counter counter) {
    counter_ = std::move(counter);
    bought_ = false;
    netCashShop();
}

void ShopGoods::netCashShop() {
    lobby_.request("0420_main_cShop.php", lobby_.accountForm(), SCENE_STATE::MAIN,
                   [this](const Reply& reply) { requestCashShop(reply); });
}

void ShopGoods::requestCashShop(const Reply& reply) {
    if (lobby_.refused(reply)) {
        counter_.onRefused();
        return;
    }
    std::vector<cashShopData> rows;
    for (const Reply& row : reply["data"])
        rows.emplace_back(row.read(kGoodsFields)).rewards = readRewardSlots(row, {.gEx = true});
    mCashShop_ = std::move(rows);
    // The rows and the state must be in place before showList: it reads the rows, and the package
    // event may close itself there and set the state back to main.
    lobby_.setState(counter_.state);
    counter_.showList();
}

std::string ShopGoods::titleOf(const cashShopData& goods) const {
    // The sum is taken in 64 bits, since two amounts of 2,000,000,000 already exceed an int.
    return lobby_.texts.format(goods.name, std::int64_t{goods.rewards[0].gAmount} + goods.rewards[1].gAmount);
}

void ShopGoods::showCashShopNewItem(const cashShopData& goods, Node& card) {
    const Texts& texts = lobby_.texts;
    card.setName(numbered("cShop_", goods.idx));
    card["Top/TextName"].setText(titleOf(goods));
    card["Top/TextPrice"].setNumber(goods.price);
    card["Top/Img"]
        .show(hasKnownPrice(goods))
        .setImage(kWealthIcons,
                  goods.priceType == PRICE_TYPE::GOLD ? WEALTH_ICON::GOLD : WEALTH_ICON::RUNE_PRICE);

    std::string description = texts.format(goods.ex, goods.rewards[0].gAmount, goods.rewards[1].gAmount);
    if (goods.bCnt != cashShopData::kNoLimit)
        description += " " + texts.format(ENUM_UI::BUYCOUNT, goods.bCnt);
    card["TextEx"].setText(std::move(description));
    // The index is captured by value because `goods` refers to a row that the next list destroys.
    card["Btn"].onClick([this, idx = goods.idx](Node&) { checkCashShopItem(idx); });
    showAttachments(lobby_, card["Attach"], goods.idx, goods.rewards);
    placeInRow(card["Attach"], kRewardPlaces, kRewardPitch);
}

void ShopGoods::relayCardTaps(Node& area) {
    // A finger that was reading about a reward does not mean to buy it.
    const auto onReward = std::make_shared<bool>(false);
    // Press and tap arrive in separate calls, so both handlers share one flag: the press records
    // whether it began on a reward, and the later tap reads it. Shared ownership keeps the flag
    // alive after this method returns.
    area.onPointer([&area, onReward](const PointerEvent& event) {
        if (event.phase == PointerEvent::Phase::Press)
            *onReward = itemAt(area, event.canvas, "Attach_") != nullptr;
    });
    relayTaps(area, "cShop_", [this, onReward](std::int64_t idx) {
        if (!*onReward) checkCashShopItem(saturate(idx));
    });
}

void ShopGoods::checkCashShopItem(int idx) {
    // A tap counts only while the lobby is in the state of the open counter, so cards do not react
    // while another state is active.
    if (lobby_.nowState != counter_.state) return;
    lobby_.playClick();
    const cashShopData* goods = findRow(mCashShop_, &cashShopData::idx, idx);
    // An index that is no longer in the list is ignored.
    if (goods && hasKnownPrice(*goods)) showPopUpNormalBuy(*goods);
}

void ShopGoods::showPopUpNormalBuy(const cashShopData& goods) {
    checkout_
        .open(SCENE_STATE::CASHSHOP_BUY,
              [this, idx = goods.idx](int bType) { netCashShopNormalBuy(idx, bType); })
        .showGoods(titleOf(goods), goods.idx, goods.rewards, goods.priceType, goods.price);
}

void ShopGoods::netCashShopNormalBuy(int gIdx, int bType) {
    lobby_.request("0421_main_cShop_buy.php", lobby_.accountForm().add("gIdx", gIdx).add("bType", bType),
                   counter_.state, [this](const Reply& reply) { requestCashShopNormalBuy(reply); });
}

void ShopGoods::requestCashShopNormalBuy(const Reply& reply) {
    // A failed purchase leaves the mark alone, so one success keeps it set until the next opening.
    if (checkout_.settle(reply, purseFields())) bought_ = true;
}

}  // namespace sixfold::main
