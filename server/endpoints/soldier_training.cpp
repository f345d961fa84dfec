// Drills, class changes and formations.

#include <algorithm>

#include "server/army.h"
#include "server/endpoints.h"
#include "server/endpoints/roster.h"
#include "server/wallet.h"

namespace sixfold::server {
namespace {

// Raises a unit's level with manuals, changes its soldiers' class for gold, and sets its
// formation. Each handler finds the unit through ownUnit, which refuses one whose commander serves
// elsewhere, and then changes it in place. The requirements are checked before anything is spent
// or changed.
constexpr int kTopLevel = 91131;
constexpr int kNotEnoughManuals = 91132;
constexpr int kNotAManual = 91133;
constexpr int kClassOutOfReach = 91135;
constexpr int kFormationBarred = 91137;

// What a unit may take depends on the type of its present class. The range is tested first because
// the formation comes straight from the form and is used as an index.
bool canTake(const Catalogue& catalogue, const Unit& unit, int formation) {
    const SoldierType& type = catalogue.soldierTypes.at(catalogue.classes.at(unit.soldierClass).type);
    return formation >= 0 && formation < kFormations && type.formations[formation] == 1;
}

Reply drill(Request& request) {
    const Catalogue& catalogue = request.catalogue;
    Unit& unit = ownUnit(request, "uIdx");
    const ItemDef* manual = catalogue.items.find(request.form.number("iIdx"));
    const int offered = request.form.number("iCnt");
    require(manual && manual->kind == ItemKind::kManual, kNotAManual);
    require(unit.level < catalogue.maxLevel(), kTopLevel);
    require(offered > 0, kWrongAmount);
    require(offered <= itemCount(request.player, manual->id), kNotEnoughManuals);

    // Manuals left over at the top level stay in storage.
    int used = 0;
    // Experience goes in one manual at a time, so the loop can stop at the top level. If 10 are
    // offered and the fourth reaches it, `used` is 4: four are taken and counted as drills, and
    // six stay.
    for (; used < offered && unit.level < catalogue.maxLevel(); ++used)
        addExperience(catalogue, unit, manual->value);
    takeItem(request.player, manual->id, used);
    request.player.count(Deed::kDrill, used);
    return Reply();
}

Reply changeClass(Request& request) {
    Unit& unit = ownUnit(request, "uIdx");
    const int target = request.form.number("nClass");
    const auto& changes = request.catalogue.classChanges;
    // A change needs a row that leads straight from the present class to the target. A class two
    // steps away is refused, whatever the unit's level.
    const auto change = std::ranges::find_if(
        changes, [&](const ClassChange& row) { return row.from == unit.soldierClass && row.to == target; });
    require(change != changes.end() && unit.level >= change->level, kClassOutOfReach);
    // The gold is paid before the class is written, so the unit changes only once the payment has
    // gone through.
    payGold(request.player, change->gold);
    unit.soldierClass = target;
    return Reply();
}

Reply changeFormation(Request& request) {
    Unit& unit = ownUnit(request, "sIdx");
    const int formation = request.form.number("form");
    require(canTake(request.catalogue, unit, formation), kFormationBarred);
    unit.formation = formation;
    return Reply();
}

}  // namespace

void addSoldierTrainingEndpoints(Endpoints& endpoints) {
    endpoints.add("0540_unit_lvUp.php", drill);
    endpoints.add("0541_unit_soldier_cc.php", changeClass);
    endpoints.add("0542_unit_soldier_form.php", changeFormation);
}

}  // namespace sixfold::server
