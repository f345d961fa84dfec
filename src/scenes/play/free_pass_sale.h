#pragma once

#include <functional>

#include "core/scene/scene_scp.h"
#include "scenes/common/payment.h"
#include "scenes/play/map_data.h"

namespace sixfold::play {

/// Sells bundles of free passes on the server's terms, which every purchase renews.
class FreePassSale {
public:
    /// `bought` runs when the player's record has changed.
    FreePassSale(sceneScp& scene, FreePassTerms& terms, std::function<void()> bought);

private:
    void clickBtnFreePass();
    void showPopUpFreePassBuy();
    void selectFreePassBuy(int bType);
    void clickBtnFreePassClose();
    void close();
    void netFreePassBuy(int bType);
    void requestFreePassBuy(const Reply& reply);

    sceneScp& scene_;
    FreePassTerms& terms_;
    std::function<void()> bought_;
    BuyPopUp popUp_;
};

}  // namespace sixfold::play
