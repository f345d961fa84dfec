/*
 * Runs the script as a counter, tutoNum, which picks the page text, what closing the page does and
 * which marker shows. updateTutorial opens a page when tutoCorrect is raised. Closing it either
 * turns to the next page at once or puts the scene back into its former state, where the script
 * waits for the player with the counter already on the awaited step.
 */
#include "scenes/battle/hud/tutorial_battle.h"

#include "scenes/battle/hud/battle_exits.h"
#include "scenes/battle/sim/outcome.h"

namespace sixfold::battle {
namespace {

using namespace tutorial_step;

// The pages that follow another at once, by what they ask for or explain.
constexpr int kAskToSelect = 1, kAskForFormation = 3, kAskToStart = 5, kAskToSelectAgain = 10,
              kExplainRunning = 12, kAskToRun = 13, kExplainOptions = 18, kAskForAuto = 19;

// The text id is this plus the step, so step 3 shows text 503.
constexpr int kFirstPageText = 500;

// The two units of the first skirmish: their places in the pool, and their speeds.
constexpr std::size_t kRiders = 0, kFirstEnemy = 2;
// holdStill puts these speeds back when it releases the units, whatever mov held before.
constexpr int kRidersSpeed = 130, kFirstEnemySpeed = 100;

struct ButtonMarker {
    int step;
    const char* path;
};

constexpr ButtonMarker kButtonMarkers[] = {
    {kChangeFormation, "panelMain/SelUnit/BtnForm1/Guide"}, {kStart, "panelMain/Btns/BtnStart/Guide"},
    {kWinSkirmish, "panelMain/SelUnit/BtnMove/Guide"},      {kUseSkill, "panelMain/MyUnit/Unit_0/Guide"},
    {kAutoBattle, "panelMain/Btns/BtnAuto/Guide"},
};

}  // namespace

TutorialBattle::TutorialBattle(battle& scene, BattleButtons& buttons)
    : scene_(scene),
      field_(scene.field),
      buttons_(buttons),
      talk_(scene, scene["panelTutorial"], [this] { clickBtnTutorialClose(); }) {
    scene.bind("clickBtnTutorialSkip", [this] { leaveTutorial(scene_); });
    scene.onBackKey(SCENE_STATE::TUTORIAL, [this] { clickBtnTutorialClose(); });
}

void TutorialBattle::updateTutorial() {
    // The exchange lowers the flag as it reads it, so each raising opens one page.
    if (std::exchange(field_.tutoCorrect, false)) showTutorial();
    setTutoGuide();
}

void TutorialBattle::showTutorial() {
    // When one page follows another the state is already TUTORIAL and is not set again, so
    // beforeState still names the state that tutoAction has to return to.
    if (scene_.nowState != SCENE_STATE::TUTORIAL) scene_.setState(SCENE_STATE::TUTORIAL);
    talk_.showText(kFirstPageText + field_.tutoNum);
    if (field_.tutoNum < kStart) buttons_.hide();
}

void TutorialBattle::clickBtnTutorialClose() {
    // The back key and the talk box both lead here, and a close without an open page must not
    // advance the script.
    if (scene_.nowState != SCENE_STATE::TUTORIAL) return;
    switch (field_.tutoNum) {
        case kWelcome:
        case kSelectToArrange:
        case kChangeFormation:
        case kSelectToWalk:
        case kExplainRunning:
        case kExplainOptions:
        case kAutoBattle: return nextTutoText();
        case kAskToSelect:
        case kAskForFormation:
        case kMeetOwnUnit:
        case kWinSkirmish:
        case kEnemyReserves:
        case kAskForAuto: return tutoAction();
        case kAskToStart:
            field_.options.setAuto = field_.options.setAutoSkill = false;
            field_.settingAi();
            buttons_.showOnly({"BtnStart"});
            return tutoAction();
        case kStart:
        case kAskToSelectAgain:
            // Both units stand while the player reads and selects. kSelectToAttack then frees the
            // riders but still holds the enemy, and kAttack and kAskToRun free both.
            holdStill(true, true);
            tutoAction();
            return glideTo(kRiders);
        case kSelectToAttack:
            holdStill(false, true);
            tutoAction();
            return glideTo(kFirstEnemy);
        case kAttack: holdStill(false, false); return nextTutoText();
        case kAskToRun: holdStill(false, false); return tutoAction();
        case kOwnReserve: glideTo(kRiders); return tutoAction();
        case kUseSkill:
            buttons_.showOnly({"BtnSpeed", "BtnAuto", "BtnAutoSkill", "BtnSkill"});
            return nextTutoText();
        default: return tutoEnd();
    }
}

void TutorialBattle::nextTutoText() {
    ++field_.tutoNum;
    showTutorial();
}

void TutorialBattle::tutoAction() {
    talk_.hide();
    scene_.setState(scene_.beforeState);
    // Closing page 1 makes the counter 2, the step now awaited. The flag is lowered as well, or
    // the page for step 2 would open before the player has done anything.
    ++field_.tutoNum;
    field_.tutoCorrect = false;
}

void TutorialBattle::tutoEnd() {
    tutoAction();
    // The script held back any winner so far, and with one side gone no death will ask again.
    endIfDecided(field_);
}

void TutorialBattle::holdStill(bool riders, bool enemy) {
    field_.gUnit[kRiders].mov = riders ? 0 : kRidersSpeed;
    field_.gUnit[kFirstEnemy].mov = enemy ? 0 : kFirstEnemySpeed;
}

void TutorialBattle::glideTo(std::size_t unitSlot) {
    scene_.setCameraWork(field_.gUnit[unitSlot].at);
}

void TutorialBattle::setTutoGuide() {
    scene_["panelTutoGuide"].show();
    // TUTORIAL is not a state that takes orders, so no marker shows while a page is open.
    const auto awaits = [&](int step) { return field_.tutoNum == step && scene_.takesOrders(); };
    const bool selecting = awaits(kSelectToArrange) || awaits(kChangeFormation) || awaits(kSelectToAttack) ||
                           awaits(kAttack) || awaits(kSelectToWalk);
    const bool selected = scene_.selectedUnit() != nullptr;
    // The riders' marker goes out once any unit is selected; in the attack step the enemy's lights
    // up in its place.
    markUnit(kRiders, selecting && !selected);
    markUnit(kFirstEnemy, awaits(kAttack) && selected);
    for (const auto& [step, path] : kButtonMarkers) {
        // The lookup may find nothing, and such a marker is passed over.
        if (Node* marker = scene_.root().find(path)) marker->show(awaits(step));
    }
}

void TutorialBattle::markUnit(std::size_t unitSlot, bool marked) {
    if (Node* object = scene_.view.unitNode(field_.gUnit[unitSlot])) (*object)["Condition"].show(marked);
}

}  // namespace sixfold::battle
