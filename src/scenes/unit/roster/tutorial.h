#pragma once

#include "scenes/common/tutorial_panel.h"
#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

struct UnitList;

/// The guided lessons of the unit scene. Each points at a unit, then at the one action it teaches, and waits
/// for the player to do it. Four begin on the stage map and return there; the one on lieutenants begins and
/// ends here. While no lesson runs, none of this does anything.
class Tutorial {
public:
    explicit Tutorial(UnitScene& scene);

    /// Starts the lesson on lieutenants once the army is ready for it.
    void checkUnitTuto5(const UnitList& list);

    // Each shows the line that fits.
    void rosterLoaded();
    void backOnRoster();
    void detailLoaded();

    // Each takes effect when the detail is next loaded.
    void resultConfirmed(int state);
    void heroListLeft();

private:
    /// Where the player stands in the lesson.
    enum class Progress { OnRoster, BackOnRoster, InDetail, Astray, Done };
    struct Lesson;

    const Lesson* lesson() const;
    void setTutorial();
    void updateTutorial();
    void clickBtnTutorial();
    void clickBtnTutorialSkip();
    void markFinished();
    void close();

    UnitScene& scene_;
    Stores& stores_;
    TutorialPanel panelTutorial_;
    Progress tutoState_ = Progress::OnRoster;
    /// The player has tapped, and the next line is due.
    bool tutoCorrect_ = false;
};

}  // namespace sixfold::unit
