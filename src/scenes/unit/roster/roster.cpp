/*
 * Loads the roster and keeps it current. The opening goes through two requests, first the base
 * data and then the units, and the second can be repeated alone for a reload. A change of starter
 * goes to the server and is then repeated in list_.
 */
#include "scenes/unit/roster/roster.h"

#include "scenes/unit/roster/tutorial.h"

namespace sixfold::unit {
namespace {

constexpr int kLoggedIn = 1;

}  // namespace

Roster::Roster(UnitScene& scene, Tutorial& tutorial)
    : scene_(scene),
      tutorial_(tutorial),
      view_(scene, list_),
      input_(scene, list_, [this](int unitIdx) { netUnitPosChange(unitIdx); }) {
    scene.onBackKey(MAIN, [&scene] { scene.clickBtnBack(); });
}

void Roster::netUnitBase() {
    scene_.request("0110_title_user.php", scene_.game.loginForm(), MAIN,
                   [this](const Reply& reply) { requestUnitBase(reply); });
}

void Roster::requestUnitBase(const Reply& reply) {
    // Here the reply code kLoggedIn is let through as a success.
    if (scene_.refusedToOpen(reply, {kLoggedIn})) return;
    // The tables must be in the stores before netUnit, whose reply leads to drawing.
    scene_.stores.loadBaseData(reply);
    netUnit();
}

void Roster::netUnit() {
    scene_.request("0500_unit.php", scene_.accountForm(), MAIN,
                   [this](const Reply& reply) { requestUnit(reply); });
}

void Roster::requestUnit(const Reply& reply) {
    if (scene_.refusedToOpen(reply)) return;
    const mainstr player = scene_.readWallet(reply);
    list_ = UnitList::read(reply);
    scene_.stores.mData = player;
    scene_.detail.epicSoulIdx = list_.epicSoulIdx;

    // Runs before the roster is drawn, whereas rosterLoaded below needs it on screen.
    tutorial_.checkUnitTuto5(list_);
    scene_.setState(MAIN);
    showUnitMain();
    tutorial_.rosterLoaded();
}

void Roster::netUnitPosChange(int unitIdx) {
    scene_.request("0501_unit_pos.php", scene_.accountForm().add("uIdx1", unitIdx).add("uIdx2", kNone), MAIN,
                   [this, unitIdx](const Reply& reply) { requestUnitPosChange(reply, unitIdx); });
}

void Roster::requestUnitPosChange(const Reply& reply, int unitIdx) {
    if (scene_.refused(reply)) return;
    // Toggled only once the server has agreed, so a refusal leaves the list as it was and no
    // reload is needed.
    list_.toggleStarter(unitIdx);
    scene_.setState(MAIN);
    showUnitMain();
}

}  // namespace sixfold::unit
