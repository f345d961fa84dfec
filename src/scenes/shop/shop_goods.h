#pragma once

#include <functional>
#include <vector>

#include "core/scene/list_view.h"
#include "core/scene/relays.h"
#include "scenes/shop/shop_records.h"

namespace sixfold::shop {

class shop;

/// The grid of shelves, five to a row, and the shelf that the player has picked. A tap is taken up by the
/// next frame in the main state, which opens the purchase of a shelf that is in stock.
class ShopGoods {
public:
    ShopGoods(shop& scene, Node& panelMain, std::function<void(const shopStr&)> open);

    void showShopItem(const std::vector<shopStr>& shopData);
    /// Marks the picked shelf, if it is still in the list.
    void updateShopSelect();

    /// The picked shelf, or null when none is picked or the list no longer has it.
    const shopStr* selected() const;
    void clearSelection() { selectShopIdx_ = kNone; }

private:
    static constexpr int kNone = -1;

    void takeSelection();

    shop& scene_;
    ListView list_;
    std::function<void(const shopStr&)> open_;
    InputLatch<std::int64_t> tapped_;
    int selectShopIdx_ = kNone;
};

}  // namespace sixfold::shop
