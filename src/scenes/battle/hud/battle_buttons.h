#pragma once

#include <initializer_list>
#include <string_view>

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

/// The buttons around the field: leaving, starting, pausing, the guide, and the four options, which are
/// saved as soon as they change.
class BattleButtons {
public:
    explicit BattleButtons(battle& scene);

    /// The buttons of the arrangement, and those of the fight.
    void setUIArr2();
    void setFightButtons();
    void hide();
    /// Shows these and no others.
    void showOnly(std::initializer_list<std::string_view> names);

    void setUIText();
    /// Skill banners and hero cut-ins give way while the player looks at a halted fight.
    void showBanners(bool shown);

private:
    bool mayLeaveArrangement() const;
    void clickBtnBack();
    void clickBtnStart();

    void clickBtnSetSpeed();
    void clickBtnSetAuto();
    void clickBtnSetAutoSkill();
    void clickBtnSetSkillCutIn();
    void saveOption(std::string_view key, int value);

    void clickBtnPause();
    void clickBtnPauseBack();
    void setPaused(bool paused);

    void clickBtnGuide();
    void clickBtnGuideBack();

    battle& scene_;
    BattleOptions& options_;
    Node& panelMain_;
    Node& bar_;
    Node& panelGuide_;
};

}  // namespace sixfold::battle
