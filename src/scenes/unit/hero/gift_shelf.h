#pragma once

#include <functional>

#include "core/scene/list_view.h"
#include "scenes/common/count_picker.h"
#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// The gifts that the player holds, with what each would mean to the chosen hero, and the question how many
/// to give. It sends nothing itself: the answer goes to `give`.
class GiftShelf : CarePanel {
public:
    GiftShelf(UnitScene& scene, HeroTalk& talk, std::function<void(int iIdx, int count)> give);

    /// At the top of the list, with nothing chosen.
    void showHeroGift(const heroStr& hero);
    /// Back from the count to the list, with the gift still chosen.
    void showAgain();
    void hide();

private:
    void selectHeroGift(int iIdx);
    void updateHeroGift();
    const heroAffectionUpStr* gainOf(int iIdx) const;

    void clickBtnGiftOk();
    void showHeroGiftCnt();
    std::string expectedAffection(const heroStr& hero) const;

    ListView list_;
    Node& popGiftCnt_;
    CountPicker picker_;
    int giftItemIdx_ = kNone;
};

}  // namespace sixfold::unit
