/*
 * Owns the panels of the unit scene and forwards calls between them, so that a panel can reach the
 * roster, the detail or the tutorial through the scene. On creation the base data flag decides
 * which request goes out first; on resume the current state decides.
 */
#include "scenes/unit/unit_scene.h"

#include "scenes/common/wallet.h"
#include "scenes/unit/hero/hero_care.h"
#include "scenes/unit/roster/class_change.h"
#include "scenes/unit/roster/detail_screen.h"
#include "scenes/unit/roster/guide.h"
#include "scenes/unit/roster/level_up.h"
#include "scenes/unit/roster/roster.h"
#include "scenes/unit/roster/soldier_panel.h"
#include "scenes/unit/roster/tutorial.h"

namespace sixfold::unit {
namespace {

constexpr SceneTable kTable{ENUM_SCENE::UNIT, "Unit", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG};

// Depends on the order of SCENE_STATE: a state inserted before LVUP shows the soldiers too. HEAL,
// for example, gives true, while GUIDE and NETLOADING give false; SCENELOADING lies past LVUP and
// has to be named.
bool showsSoldiers(int state) {
    return (state < LVUP && state != HEROLIST) || state == SCENELOADING;
}

}  // namespace

struct UnitScene::Panels {
    explicit Panels(UnitScene& scene)
        : tutorial(scene),
          guide(scene),
          roster(scene, tutorial),
          heroes(scene),
          soldiers(scene),
          detailScreen(scene, heroes, soldiers, tutorial),
          levelUp(scene),
          classChange(scene) {}

    // Members are constructed in this order, so the tutorial, the heroes and the soldiers must
    // stay above the panels that receive them.
    Tutorial tutorial;
    Guide guide;
    Roster roster;
    HeroCare heroes;
    SoldierPanel soldiers;
    DetailScreen detailScreen;
    LevelUp levelUp;
    ClassChange classChange;
};

// `detail` already exists when the panels are built, but `panels_` is still null, so a panel's
// constructor must not call the scene's forwarding methods.
UnitScene::UnitScene(SceneSetup setup)
    : sceneScp(std::move(setup), kTable), panels_(std::make_unique<Panels>(*this)) {}

// Defined here because the unique_ptr needs the complete Panels type to delete it.
UnitScene::~UnitScene() = default;

void UnitScene::onCreate() {
    loadImg();
    stores.base.bBaseData ? netUnit() : panels_->roster.netUnitBase();
}

void UnitScene::onFrame() {
    root()["panelDetail/PanelSoldier/SolView"].show(showsSoldiers(nowState));
}

void UnitScene::onResume() {
    // In any other state nothing is requested, so resuming does not reload the detail underneath
    // an open panel.
    if (nowState == MAIN) {
        netUnit();
    } else if (nowState == DETAIL) {
        netUnitDetail();
    }
}

mainstr UnitScene::readWallet(const Reply& reply) const {
    return reply["data"][0].read(walletFields().with({{"stamina", &mainstr::stamina}}), stores.mData);
}

void UnitScene::netUnit() {
    panels_->roster.netUnit();
}

void UnitScene::showUnitMain() {
    panels_->roster.showUnitMain();
}

void UnitScene::openDetail(int unitIdx) {
    panels_->detailScreen.open(unitIdx);
}

void UnitScene::netUnitDetail() {
    panels_->detailScreen.netUnitDetail();
}

void UnitScene::showUpdateDetail() {
    panels_->detailScreen.showUpdateDetail();
}

void UnitScene::bindBack(const std::string& button, int state, const Action& action) {
    bind(button, action);
    onBackKey(state, action);
}

void UnitScene::closePanel(Node& panel) {
    playClick();
    panel.hide();
    // By way of MAIN, so that `beforeState` no longer leads back into the panel.
    setState(MAIN);
    setState(DETAIL);
}

void UnitScene::showResult(int state, int textCode) {
    setState(state);
    showPopUp1(ENUM_UI::NOTICE, textCode);
}

void UnitScene::repeatRosterLine() {
    panels_->tutorial.backOnRoster();
}

void UnitScene::markTutorialGoal() {
    // Passes the state as it stands, hence the call before netUnitDetail(), which ends in DETAIL
    // and would hide which result was confirmed.
    panels_->tutorial.resultConfirmed(nowState);
}

void UnitScene::markHeroListLeft() {
    panels_->tutorial.heroListLeft();
}

}  // namespace sixfold::unit
