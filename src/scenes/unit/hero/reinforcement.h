#pragma once

#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// Reinforces the chosen hero with a stone, in two steps: first the kind (one of the four stats, all of them,
/// or a reset to level 0), then a stone of that kind with a preview of what it gives.
class Reinforcement : CarePanel {
public:
    Reinforcement(UnitScene& scene, HeroTalk& talk);

private:
    void clickBtnDetailRein();
    void clickBtnReinCancel();
    void showHeroRein();
    void clickKind(int kind);
    int checkHaveReinItem(const heroReinforceUpStr& row) const { return detail_.itemCount(row.iIdx); }

    void setReinDetail(int kind);
    void selectHeroRein(int iIdx);
    void updateHeroReinDetail();
    void showPreview(const heroStr& hero, const heroReinforceUpStr& stone);

    void clickBtnReinOk();
    void netHeroRein();
    void requestHeroRein(const Reply& reply);

    Node& kinds_;
    Node& stones_;
    ItemRow row_;
    int reinKind_ = kNone;
    int reinItemIdx_ = kNone;
};

}  // namespace sixfold::unit
