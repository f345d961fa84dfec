#pragma once

#include <vector>

#include "core/scene/list_view.h"
#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// Changes what the chosen hero wears in one of the four slots: the player's pieces for that slot, beside
/// the piece that is worn and the piece that is chosen.
class Equipment : CarePanel {
public:
    Equipment(UnitScene& scene, HeroTalk& talk);

private:
    void clickSlot(int slot);
    void netEquipList(int eIdx, int slot, int job);
    void requestEquipList(const Reply& reply);

    void showEquip();
    void showEquipItem();
    void showEquipItemData2(Node& cell, const equipStr& piece) const;
    void showEquipItemData(Node& card, const equipStr* piece) const;
    const equipStr* findPiece(std::int64_t idx) const;

    void clickBtnEquipChange();
    void clickBtnEquipRelease();
    void netHeroEquipChange(std::int64_t putOn);
    void requestHeroEquipChange(const Reply& reply);

    ListView list_;
    std::vector<equipStr> equipData_;
    /// The slot, the piece that is worn in it, and the piece that is chosen.
    int eSlot_ = 0;
    std::int64_t eIdx1_ = kNone;
    std::int64_t eIdx2_ = kNone;
};

}  // namespace sixfold::unit
