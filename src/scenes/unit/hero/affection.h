#pragma once

#include "scenes/unit/hero/gift_shelf.h"

namespace sixfold::unit {

/// The affection button, which leads to the gift shelf or, at full affection, to the panel with the oath
/// ring. To the server the ring is one more gift. The hero's answer takes the place of a result pop-up.
class Affection : CarePanel {
public:
    Affection(UnitScene& scene, HeroTalk& talk);

private:
    void clickBtnDetailAff();
    void clickBtnGiftBack();
    void showHeroMarry();

    void netHeroGift(int iIdx, int count);
    void requestHeroGift(const Reply& reply, int iIdx);
    void thank(int iIdx);

    GiftShelf shelf_;
    ItemRow ring_;
};

}  // namespace sixfold::unit
