#pragma once

#include <memory>

#include "core/scene/scene_scp.h"
#include "scenes/unit/scene_state.h"
#include "scenes/unit/unit_detail.h"

namespace sixfold::unit {

/// The unit scene: the roster, and the detail of one unit with the panels for the care of its heroes and
/// soldiers. Each panel fills the rows of its own states; they meet in `detail` and in the calls below.
/// A change is never patched in: once the server has accepted it, the detail is loaded again.
class UnitScene : public sceneScp {
public:
    explicit UnitScene(SceneSetup setup);
    ~UnitScene() override;

    // The two screens

    /// The player's record with the wallet that the unit list or the detail has brought.
    mainstr readWallet(const Reply& reply) const;
    /// Loads the unit list and shows the roster.
    void netUnit();
    void showUnitMain();
    /// Loads a unit and shows it with its main hero chosen.
    void openDetail(int unitIdx);
    /// Loads the open unit again, keeping the choice and the baselines, and ends in DETAIL.
    void netUnitDetail();
    /// Redraws the hero row, the soldier summary and the panel of whoever is chosen.
    void showUpdateDetail();

    // Panels over the detail

    /// Binds a back button and gives the back key in `state` the same action.
    void bindBack(const std::string& button, int state, const Action& action);
    /// Clicks, hides the panel and returns to DETAIL.
    void closePanel(Node& panel);
    /// Enters a result state and shows its notice. Give the state its action with onPop1().
    void showResult(int state, int textCode);

    // Tutorials

    /// Shows the line that points at a unit of the roster.
    void repeatRosterLine();
    /// The player has confirmed the result pop-up of the present state. Call it before netUnitDetail().
    void markTutorialGoal();
    /// The player has filled a slot from the hero list, or has left that list.
    void markHeroListLeft();

    UnitDetail detail;

private:
    struct Panels;

    void onCreate() override;
    void onFrame() override;
    void onResume() override;

    std::unique_ptr<Panels> panels_;
};

}  // namespace sixfold::unit
