#pragma once

#include <vector>

#include "core/scene/list_view.h"
#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// The four hero slots of the open unit: a filled one chooses its hero, and an empty one, like the swap
/// button of a lieutenant, opens the list of the heroes who are free to take it.
class HeroList : CarePanel {
public:
    HeroList(UnitScene& scene, HeroTalk& talk);

private:
    void clickSlot(int slot);
    void selHeroValue(int hIdx, int slot);
    void clickBtnDetailHeroList();
    void clickBtnHeroListBack();

    /// `emptySlot` is kNone when the chosen hero is to be swapped.
    void netHeroList(int emptySlot);
    void requestHeroList(const Reply& reply, int emptySlot);

    void showHeroList();
    void showHeroListItem();
    void showHeroListItemData(Node& card, const heroStr& hero) const;

    void clickBtnHeroChange();
    void clickBtnHeroFire();
    void netHeroUnitChange(int incoming);
    void requestHeroUnitChange(const Reply& reply, int incoming);

    ListView list_;
    std::vector<heroStr> hListData_;
    /// The slot that the list fills, the candidate chosen for it, and the hero who holds it now.
    int heroSlot_ = 0;
    int hIdx1_ = kNone;
    int hIdx2_ = kNone;
};

}  // namespace sixfold::unit
