/*
 * Connects the battle scene's buttons to their actions and keeps their looks in step with the
 * player's options. The constructor binds the handlers by name. An option button changes the
 * shared options first, then saves and relabels through saveOption(), and then applies the effect
 * to the running fight. Pausing and the guide both halt the game, but by different means: a pause
 * flag and a time scale of zero.
 */
#include "scenes/battle/hud/battle_buttons.h"

#include "scenes/battle/hud/battle_exits.h"
#include "scenes/battle/sim/fight.h"
#include "scenes/battle/sim/skill_banners.h"
#include "scenes/common/tutorial_panel.h"

namespace sixfold::battle {
namespace {

void showSwitch(Node& button, bool on, int onText, int offText) {
    button["On"].show(on);
    button["Text"].setTextId(on ? onText : offText);
}

}  // namespace

BattleButtons::BattleButtons(battle& scene)
    : scene_(scene),
      options_(scene.field.options),
      panelMain_(scene["panelMain"]),
      bar_(panelMain_["Btns"]),
      panelGuide_(scene["panelGuide"]) {
    scene.bind("clickBtnBack", [this] { clickBtnBack(); });
    scene.bind("clickBtnStart", [this] { clickBtnStart(); });
    scene.bind("clickBtnSetSpeed", [this] { clickBtnSetSpeed(); });
    scene.bind("clickBtnSetAuto", [this] { clickBtnSetAuto(); });
    scene.bind("clickBtnSetAutoSkill", [this] { clickBtnSetAutoSkill(); });
    scene.bind("clickBtnSetSkillCutIn", [this] { clickBtnSetSkillCutIn(); });
    scene.bind("clickBtnPause", [this] { clickBtnPause(); });
    scene.bind("clickBtnPauseBack", [this] { clickBtnPauseBack(); });
    scene.bind("clickBtnGuide", [this] { clickBtnGuide(); });
    scene.bind("clickBtnGuideBack", [this] { clickBtnGuideBack(); });

    // Both handlers are tied to a scene state, so clickBtnBack() and clickBtnGuide() have to set
    // that state for them to apply.
    scene.onPop2Yes(SCENE_STATE::POPUP_MSG, [this] { leaveForStageMap(scene_); });
    scene.onBackKey(SCENE_STATE::GUIDE, [this] { clickBtnGuideBack(); });
}

void BattleButtons::setUIArr2() {
    showOnly({"BtnStart", "BtnBack", "BtnSpeed", "BtnAuto", "BtnAutoSkill", "BtnSkill"});
    showBanners(true);
    panelMain_["Ads"].show(!scene_.field.tutorial());
}

// Changes three buttons and leaves the rest of the bar alone, so the speed, auto and skill
// switches shown by setUIArr2() stay. A tutorial fight offers no pause.
void BattleButtons::setFightButtons() {
    bar_["BtnBack"].hide();
    bar_["BtnStart"].hide();
    bar_["BtnPause"].show(!scene_.field.tutorial());
}

void BattleButtons::hide() {
    bar_.hide();
}

// Shows the bar itself as well, which undoes hide(). All buttons are hidden first, so one left
// over from an earlier phase, such as BtnPauseBack, cannot remain.
void BattleButtons::showOnly(std::initializer_list<std::string_view> names) {
    for (const auto& button : bar_.show().children()) button->hide();
    for (const std::string_view name : names) bar_[name].show();
    setUIText();
}

void BattleButtons::setUIText() {
    // The option counts speeds from 0 and the label from 1, so a stored 0 reads as 1.
    bar_["BtnSpeed/Text"].setText(scene_.texts.format(ENUM_UI::BATTLESPEED, options_.setSpeed + 1));
    showSwitch(bar_["BtnAuto"], options_.setAuto, ENUM_UI::AUTOBATTLEON, ENUM_UI::AUTOBATTLEOFF);
    showSwitch(bar_["BtnAutoSkill"], options_.setAutoSkill, ENUM_UI::AUTOSKILLON, ENUM_UI::AUTOSKILLOFF);
    showSwitch(bar_["BtnSkill"], options_.setSkillCutIn, ENUM_UI::SKILLCUTON, ENUM_UI::SKILLCUTOFF);
}

void BattleButtons::showBanners(bool shown) {
    panelMain_["SkillView"].show(shown);
    panelMain_["HeroView"].show(shown);
}

// Presses on Back and Start are dropped while the camera glides or once the scene has left the
// arrangement.
bool BattleButtons::mayLeaveArrangement() const {
    return scene_.nowState == SCENE_STATE::ARRANGEMENT && !scene_.camera.gliding();
}

void BattleButtons::clickBtnBack() {
    if (!mayLeaveArrangement()) return;
    scene_.setState(SCENE_STATE::POPUP_MSG);
    scene_.showPopUp2(ENUM_UI::NOTICE, ENUM_POPUP2::BATTLEBACK);
}

void BattleButtons::clickBtnStart() {
    if (!mayLeaveArrangement() || !scene_.arrangement.manual()) return;
    scene_.notice.delNotice();
    scene_.setStart();
    scene_.field.passTutorialStep(tutorial_step::kStart);
}

void BattleButtons::clickBtnSetSpeed() {
    // Steps through the speeds and wraps round: with three of them, 0, 1, 2 and then 0 again.
    options_.setSpeed = (options_.setSpeed + 1) % static_cast<int>(gameSpeed.size());
    saveOption(myPrefs::uSpeed, options_.setSpeed);
    scene_.setGameSpeed();
}

void BattleButtons::clickBtnSetAuto() {
    options_.setAuto = !options_.setAuto;
    saveOption(myPrefs::uAuto, options_.setAuto);
    scene_.notice.setNotice(options_.setAuto ? NOTICE::FIGHT_NOWAUTO : NOTICE::FIGHT_NOWMENUAL);
    scene_.field.settingAi();
    scene_.deselect();
    // Passing this tutorial step takes down the notice set just above, so the order of the two
    // matters.
    if (scene_.field.passTutorialStep(tutorial_step::kAutoBattle)) {
        scene_.notice.delNotice();
        scene_.setGameSpeed();
    }
}

void BattleButtons::clickBtnSetAutoSkill() {
    options_.setAutoSkill = !options_.setAutoSkill;
    saveOption(myPrefs::uAutoSkill, options_.setAutoSkill);
}

void BattleButtons::clickBtnSetSkillCutIn() {
    options_.setSkillCutIn = !options_.setSkillCutIn;
    saveOption(myPrefs::uSkillCutIn, options_.setSkillCutIn);
    // Switching the cut-ins off also clears the banners already in the field; switching them on
    // needs no such step.
    if (!options_.setSkillCutIn) dropSkillBanners(scene_.field);
}

// The common end of the option buttons. The labels are drawn from options_ and not from `value`,
// so the caller must change the option before calling. Switches are stored as 0 or 1.
void BattleButtons::saveOption(std::string_view key, int value) {
    scene_.playClick();
    scene_.game.settings.saveInt(key, value);
    setUIText();
}

void BattleButtons::clickBtnPause() {
    setPaused(true);
    scene_.notice.setNotice(NOTICE::FIGHT_NOWPAUSE);
}

void BattleButtons::clickBtnPauseBack() {
    setPaused(false);
    scene_.notice.delNotice();
    scene_.deselect();
}

// Swaps the pause button for the resume button and hides the skill and hero views while paused.
// The time scale is left untouched.
void BattleButtons::setPaused(bool paused) {
    scene_.playClick();
    scene_.gamePause = paused;
    bar_["BtnPause"].show(!paused);
    bar_["BtnPauseBack"].show(paused);
    showBanners(!paused);
}

void BattleButtons::clickBtnGuide() {
    if (!scene_.takesOrders()) return;
    scene_.playClick();
    // Stops time by its scale and leaves gamePause as it is. clickBtnGuideBack() has to undo this.
    scene_.setTimeScale(0);
    scene_.setState(SCENE_STATE::GUIDE);
    // The page count comes from the first and last text ids, both included, so the guide's ids
    // must stay consecutive.
    showGuidePage(scene_, panelGuide_, ENUM_UI::BTLGUIDE0, ENUM_UI::BTLGUIDE10 - ENUM_UI::BTLGUIDE0 + 1);
}

void BattleButtons::clickBtnGuideBack() {
    scene_.playClick();
    panelGuide_.hide();
    // Restores the time scale from the chosen speed; without it the fight would stay frozen after
    // the guide closes.
    scene_.setGameSpeed();
    scene_.setState(scene_.beforeState);
}

}  // namespace sixfold::battle
