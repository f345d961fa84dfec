#pragma once

#include "scenes/unit/roster/roster_input.h"
#include "scenes/unit/roster/roster_view.h"

namespace sixfold::unit {

class Tutorial;

/// The first screen of the unit scene. It keeps the unit list in step with the server, and hands it to the
/// view and the input.
class Roster {
public:
    Roster(UnitScene& scene, Tutorial& tutorial);

    /// Fetches the base data, which a game that skipped the title lacks, and then the unit list.
    void netUnitBase();
    void netUnit();
    void showUnitMain() { view_.showUnitMain(); }

private:
    void requestUnitBase(const Reply& reply);
    void requestUnit(const Reply& reply);
    void netUnitPosChange(int unitIdx);
    void requestUnitPosChange(const Reply& reply, int unitIdx);

    UnitScene& scene_;
    Tutorial& tutorial_;
    UnitList list_;
    RosterView view_;
    RosterInput input_;
};

}  // namespace sixfold::unit
