/*
 * Draws the shelves as a grid and keeps track of the picked one by its id. A tap only leaves an id
 * in a latch; takeSelection collects it in a MAIN frame, checks it against the current list,
 * stores the pick and calls the open callback.
 */
#include "scenes/shop/shop_goods.h"

#include "core/scene/widgets.h"
#include "scenes/common/pictures.h"
#include "scenes/shop/shop_scene.h"

namespace sixfold::shop {
namespace {

constexpr const char* kCellPrefix = "Shop_";
constexpr int kColumns = 5;

void showSlot(Node& cell, const Texts& texts, const shopStr& slot, bool selected) {
    cell.setName(numbered(kCellPrefix, slot.idx));
    cell["Text"].setTextId(slot.name);
    showPicture(cell["Img"], pictureFolder(slot), slot.img);
    cell["Cnt"].setText(texts.format(ENUM_UI::BUYABLE, slot.amount));
    cell["No"].show(slot.soldOut())["Text"].setTextId(ENUM_UI::SOLDOUT);
    cell["Select"].show(selected);
    cell["PriceImg"].setImage(kWealthIcons, priceIcon(slot));
    cell["Price"].setNumber(slot.price);
}

}  // namespace

ShopGoods::ShopGoods(shop& scene, Node& panelMain, std::function<void(const shopStr&)> open)
    : scene_(scene), list_(panelMain["View"], scene.prototype("ShopItem"), kColumns), open_(std::move(open)) {
    // Posting instead of acting here means that no purchase opens from within the pointer handling
    // or in a state other than MAIN.
    relayTaps(list_.view(), kCellPrefix, [this](std::int64_t idx) { tapped_.post(idx); });
    scene.onStateFrame(MAIN, [this] { takeSelection(); });
}

// Each cell gets its mark from the stored id, so the pick survives a redraw.
void ShopGoods::showShopItem(const std::vector<shopStr>& shopData) {
    list_.show(shopData, [this](Node& cell, const shopStr& slot) {
        showSlot(cell, scene_.texts, slot, slot.idx == selectShopIdx_);
    });
}

void ShopGoods::updateShopSelect() {
    list_.select(selected() ? numbered(kCellPrefix, selectShopIdx_) : "");
}

// The id is resolved at every call, so a replaced list yields its own record or null, not a stale
// pointer.
const shopStr* ShopGoods::selected() const {
    return selectShopIdx_ == kNone ? nullptr : scene_.slot(selectShopIdx_);
}

void ShopGoods::takeSelection() {
    const auto idx = tapped_.take();
    if (!idx) return;
    const shopStr* slot = scene_.slot(*idx);
    if (!slot) return;
    // A sold-out shelf drops any earlier pick and opens nothing.
    if (slot->soldOut()) {
        clearSelection();
        return;
    }
    // The pick must be stored before open_ runs, because the purchase pop-up draws from
    // selected().
    selectShopIdx_ = slot->idx;
    updateShopSelect();
    open_(*slot);
}

}  // namespace sixfold::shop
