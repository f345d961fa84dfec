#pragma once

#include "scenes/battle/hud/banners.h"
#include "scenes/battle/hud/battle_buttons.h"
#include "scenes/battle/hud/damage_numbers.h"
#include "scenes/battle/hud/hero_cut_in.h"
#include "scenes/battle/hud/own_unit_board.h"
#include "scenes/battle/hud/result_screen.h"
#include "scenes/battle/hud/retry.h"
#include "scenes/battle/hud/selected_unit_board.h"
#include "scenes/battle/hud/skill_banner_view.h"
#include "scenes/battle/hud/tutorial_battle.h"
#include "scenes/battle/hud/unit_pointers.h"

namespace sixfold::battle {

/// Everything that the battle shows in front of its field, from the first button to the result. The scene
/// calls it at fixed points of its frame and of the fight, and it passes each call to the part concerned.
class Hud {
public:
    explicit Hud(battle& scene) : scene_(scene) {}

    // The phases

    /// The armies stand on their tiles; the camera has arrived and the player may arrange them.
    void showArrangement();
    void showManualArrangement();
    /// The scene has entered START; it has entered END.
    void showStart();
    void setEndBattle(SIDE winner);

    // The frame

    void updateStart();
    void updateEnd();
    void updateTutorial() { tutorial_.updateTutorial(); }
    void updateDmg() { numbers_.updateDmg(); }
    void updateUIMainUnitHero() { board_.updateUIMainUnitHero(); }
    /// The fight stands still while a fallen hero is shown.
    bool bheroCutIn() const { return cutIn_.playing(); }
    void updateCutIn() { cutIn_.updateCutIn(); }
    void updateCutCoolTime() { cutIn_.updateCutCoolTime(); }
    /// In every state, once the field and the camera stand where they will be drawn.
    void updateView();

    // The selection

    void updateUnitBoardUI() { selected_.updateUnitBoardUI(); }
    void showBanners(bool shown) { buttons_.showBanners(shown); }

    // The fight

    void showDmg(const soldier& target, int val, bool cri) { numbers_.showDmg(target, val, cri); }
    void setCutIn(const soldier& fallen) { cutIn_.setCutIn(fallen); }
    void showSkillBanner(const skill& used, const hero& owner) { skillBanners_.add(used, owner); }
    void moveSkillBanner(const skill& used, const BannerPose& pose) { skillBanners_.move(used, pose); }
    void removeSkillBanner(const skill& used) { skillBanners_.remove(used); }
    void setUIMainUnitHero() { board_.setUIMainUnitHero(); }
    void setUnitReinPosView(const Unit& unit) { pointers_.setUnitReinPosView(unit); }

private:
    void setResultBattle();
    void netBattleEnd();
    void requestBattleEnd(const Reply& reply);
    void enterResult();

    battle& scene_;
    Banners banners_{scene_};
    HeroCutIn cutIn_{scene_};
    SkillBannerView skillBanners_{scene_};
    DamageNumbers numbers_{scene_};
    UnitPointers pointers_{scene_};
    OwnUnitBoard board_{scene_};
    SelectedUnitBoard selected_{scene_};
    BattleButtons buttons_{scene_};
    ResultScreen result_{scene_};
    Retry retry_{scene_};
    TutorialBattle tutorial_{scene_, buttons_};
};

}  // namespace sixfold::battle
