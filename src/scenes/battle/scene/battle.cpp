/*
 * Builds the battle scene and runs it as a state machine, from loading through arrangement, start
 * and fight to the end and the result, with tutorial pages cutting in. Each frame runs the current
 * state first, which steps the simulation where time may pass, and then lets the view and the HUD
 * catch up with the field. The states share the selected unit, the camera's glide and the clock's
 * time scale, where 0 means that the fight is held.
 */
#include "scenes/battle/scene/battle.h"

#include "core/log.h"
#include "engine/engine.h"
#include "scenes/battle/hud/hud.h"
#include "scenes/battle/scene/fight_orders.h"
#include "scenes/battle/sim/builtin_battles.h"
#include "scenes/battle/sim/fight.h"

namespace sixfold::battle {
namespace {

using namespace SCENE_STATE;

constexpr SceneTable kTable{ENUM_SCENE::BATTLE, "Battle", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG};
constexpr int kBattlefields = 7;

BattleKind kindOf(const Stores& stores) {
    // The tutorial outranks a test battle. armiesOf asks in the same order, so kind and armies
    // agree.
    if (stores.bTutorial) return BattleKind::Tutorial;
    return stores.bTest ? BattleKind::Test : BattleKind::Stage;
}

HandOver armiesOf(const Stores& stores) {
    if (stores.bTutorial) return setTutorial();
    if (!stores.bTest) return stores.handOver;
    logDebug("TestSetting");
    return setTest();
}

BattleOptions loadGameSetting(Game& game) {
    if (game.stores.bTutorial) return {.setAuto = false, .setAutoSkill = false};
    const auto stored = [&](std::string_view key) {
        // A missing key is written as 1, so a first battle starts at speed index 1 with auto, auto
        // skill and cut-in turned on.
        if (!game.settings.hasKey(key)) game.settings.saveInt(key, 1);
        return game.settings.getInt(key);
    };
    const int speed = stored(myPrefs::uSpeed);
    // A stored index outside gameSpeed falls back to 0, since setGameSpeed uses it without a
    // check.
    return {.setSpeed = speed >= 0 && speed < std::ssize(gameSpeed) ? speed : 0,
            .setAuto = stored(myPrefs::uAuto) != 0,
            .setAutoSkill = stored(myPrefs::uAutoSkill) != 0,
            .setSkillCutIn = stored(myPrefs::uSkillCutIn) != 0};
}

}  // namespace

battle::battle(SceneSetup setup)
    : sceneScp(std::move(setup), kTable),
      dice_(game.random.next()),
      events_(*this),
      field(armiesOf(stores), kindOf(stores), loadGameSetting(game), stores.soldierTypes, dice_, events_),
      decoration(game.random.next()),
      view(*this, field, decoration),
      camera(root()["fieldObj"], engine.screen),
      input(*this),
      notice(root()["panelMain/Notice"]),
      arrangement(*this),
      panelGameLoading(root()["panelGameLoading"]) {
    // Here the back key answers no pop-up.
    for (const int state : {POPUP_ERROR, POPUP_MSG}) onBackKey(state, [] {});
    // The HUD takes the whole scene, so it is built last, when the other members it may reach
    // exist.
    hud_ = std::make_unique<Hud>(*this);
}

// Defined here, where Hud is a complete type, as unique_ptr needs that to delete it.
battle::~battle() = default;

void battle::onCreate() {
    game.device.keepAwake();
    panelGameLoading.show()["Text"].setTextId(ENUM_UI::GAMELOADING);
    setGameSpeed();
    // The random picture is drawn from decoration, so it takes no number from the dice that the
    // field uses.
    view.loadImg(field.kind == BattleKind::Test ? decoration.range(0, kBattlefields) : field.gStage.back);
    setState(GAMELOADING);
}

std::string battle::popUpBody(int textCode) const {
    return texts.getText(textCode);
}

bool battle::busy() const {
    // The arrangement counts as opening until the player's turn begins. A glide only makes the
    // scene busy in the states that take orders.
    const bool opening = nowState == GAMELOADING || (nowState == ARRANGEMENT && !arrangement.manual());
    return sceneScp::busy() || opening || (camera.gliding() && takesOrders());
}

bool battle::takesOrders() const {
    return nowState == ARRANGEMENT || nowState == FIGHT;
}

void battle::onFrame() {
    events_.playSounds();
    runState();
    // Pinching waits for the end of a glide, so the two do not pull at the camera together.
    if (!camera.gliding()) camera.follow(engine.input.pinch());
    view.mirror(deltaTime());
    hud_->updateView();
    input.answerStrayTap();
    notice.updateNotice(deltaTime());
}

void battle::runState() {
    switch (nowState) {
        case GAMELOADING: return setState(ARRANGEMENT);
        case ARRANGEMENT: return takeInput([this] { arrangement.checkArrangementUpdate(); });
        case START: return hud_->updateStart();
        case FIGHT:
            takeInput([this] { checkFightUpdate(*this); });
            // The taps or the tutorial may have changed the state just now, and then the fight
            // must not step in this frame.
            if (nowState == FIGHT) runFight();
            return;
        case END:
            // The fight may have stopped the clock, and the closing steps need time to pass.
            resumeTime();
            stepEnd(field, deltaTime());
            hud_->updateDmg();
            hud_->updateUIMainUnitHero();
            return hud_->updateEnd();
        case RESULT:
            resumeTime();
            stepResult(field, deltaTime());
            return hud_->updateDmg();
        case TUTORIAL: return hud_->updateTutorial();
        default: return;
    }
}

void battle::takeInput(const std::function<void()>& taps) {
    // A glide takes the whole frame, including the one in which it ends: neither taps nor the
    // tutorial are handled before the next.
    if (camera.gliding()) {
        camera.updateCameraWorking();
        if (!camera.gliding()) endCameraWork();
        return;
    }
    taps();
    if (field.tutorial()) hud_->updateTutorial();
}

void battle::runFight() {
    if (gamePause || hud_->bheroCutIn()) {
        // What holds the fight here is that stepFight is not reached, not the clock, which keeps
        // running for the cut-in. A pause stops the cut-in as well.
        resumeTime();
        if (!gamePause) hud_->updateCutIn();
        return;
    }
    // The skill step holds the fight until the player's first skill; its banner then runs like any other.
    const bool ownSkillUsed = std::ranges::any_of(
        field.gSkill, [](const Skill& each) { return each.bSide == SIDE::MY && each.bCount > 0; });
    // endCameraWork sets the scale to 0 when this step is reached. Once one of our skills has a
    // bCount above 0 the test fails, and resumeTime below starts the clock again.
    if (field.tutorialAwaits(tutorial_step::kUseSkill) && !ownSkillUsed && !camera.gliding() &&
        clock().timeScale == 0)
        return;
    // Holding a unit selected stops time, and the first frame after the deselection goes on to
    // resumeTime.
    if (field.tutorialAwaits(tutorial_step::kAutoBattle) || selected_) return setTimeScale(0);

    resumeTime();
    stepFight(field, deltaTime());
    hud_->updateDmg();
    hud_->updateUIMainUnitHero();
    hud_->updateCutCoolTime();
}

void battle::selectFieldUnit(Unit& unit) {
    // Selecting and deselecting both do nothing outside arrangement and fight, so these calls
    // cannot alter the selection while a tutorial page is open.
    if (!takesOrders()) return;
    selected_ = &unit;
    view.markSelection(&unit);
    hud_->updateUnitBoardUI();
    if (nowState == FIGHT && !gamePause) hud_->showBanners(false);
}

void battle::deselect() {
    if (!takesOrders() || !selected_) return;
    selected_ = nullptr;
    view.markSelection(nullptr);
    hud_->updateUnitBoardUI();
    if (nowState == FIGHT && !gamePause) hud_->showBanners(true);
}

void battle::setCameraWork(Point target) {
    camera.setCameraWork(target);
    // Soldiers cannot be tapped during the glide; endCameraWork makes them tappable again, so the
    // two belong together.
    view.setSoldiersTappable(false);
}

void battle::endCameraWork() {
    using namespace tutorial_step;
    view.setSoldiersTappable(true);
    arrangement.glideEnded();
    // These three steps wait for the camera to arrive. The skill step is tested afterwards because
    // passing one of them can change what the script awaits.
    for (const int step : {kMeetOwnUnit, kEnemyReserves, kOwnReserve}) field.passTutorialStep(step);
    if (field.tutorialAwaits(kUseSkill)) setTimeScale(0);
}

void battle::setGameSpeed() const {
    setTimeScale(gameSpeed[field.options.setSpeed]);
}

void battle::resumeTime() const {
    // Only a stopped clock is touched, so this can be called on every frame.
    if (clock().timeScale == 0) setGameSpeed();
}

void battle::setStart() {
    // START takes no orders, so from here until setFight units can be neither selected nor
    // deselected.
    setState(START);
    view.showTiles(false);
    hud_->showStart();
}

void battle::setFight() {
    setState(FIGHT);
    view.openBattleArea();
    game.music.playBgm(BGM_LIST::BATTLE_NORMAL);
    startFightUnit(field);
}

}  // namespace sixfold::battle
