#pragma once

#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

/// Raises the chosen hero's skill. The button starts a training on the server's clock; while that runs, it
/// opens the panel that ends the training at once for tomes.
class SkillTraining : CarePanel {
public:
    SkillTraining(UnitScene& scene, HeroTalk& talk);

private:
    /// Null when the hero has no skill, or one at its highest level.
    const skillStr* trainableSkill() const;

    void clickBtnDetailSkillUp();
    void netHeroSkillUp(int sIdx);
    void requestHeroSkillUp(const Reply& reply);

    void showSkillUpNow(int skLv);
    void clickBtnSkillUpNowOk();
    void netHeroSkillUpNow(int sIdx);
    void requestHeroSkillUpNow(const Reply& reply);
};

}  // namespace sixfold::unit
