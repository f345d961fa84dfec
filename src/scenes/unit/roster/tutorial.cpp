/*
 * Leads the player through a lesson by a line number, `tutoNum`, which the table in `lesson`
 * splits into lines before, at and after the action. The loaded events record progress in
 * `tutoState_`, and `setTutorial` turns it into a line when it enters the TUTORIAL state. A tap on
 * a pointing line closes the panel so that the player can act; on another line before the last it
 * raises `tutoCorrect_`, and the next frame moves on. A finished action is merely noted, and its
 * lines come with the next `detailLoaded`.
 */
#include "scenes/unit/roster/tutorial.h"

#include "core/numbers.h"
#include "scenes/unit/roster/unit_list.h"

namespace sixfold::unit {

/// A lesson's lines by their step. The one after `pointsAtUnit` points at the action in the detail, and the
/// rest, up to `last`, follow the action.
struct Tutorial::Lesson {
    int pointsAtAction() const { return pointsAtUnit + 1; }
    int afterAction() const { return pointsAtUnit + 2; }

    int index;
    int first, pointsAtUnit, last;
    /// The state in which the action ends.
    int goal;
};

Tutorial::Tutorial(UnitScene& scene)
    : scene_(scene),
      stores_(scene.stores),
      panelTutorial_(scene, scene["panelTutorial"], [this] { clickBtnTutorial(); }) {
    if (!stores_.bTutoData) stores_.initTutoData(scene.game.settings);
    scene.onBackKey(TUTORIAL, [this] { clickBtnTutorial(); });
    scene.bind("clickBtnTutorialSkip", [this] { clickBtnTutorialSkip(); });
    scene.onStateFrame(TUTORIAL, [this] { updateTutorial(); });
}

const Tutorial::Lesson* Tutorial::lesson() const {
    static constexpr Lesson kLessons[]{{TUTO::GRADE_UP, 3, 3, 7, UPGRADE_SUCCESS},
                                       {TUTO::REINFORCE, 3, 3, 7, REINFORCE_SUCCESS},
                                       {TUTO::CLASS_CHANGE, 2, 2, 6, CLASSCHANGE_SUCCESS},
                                       {TUTO::HEAL, 3, 3, 7, HEAL_SUCCESS},
                                       {TUTO::SUB_HERO, 0, 2, 6, HEROLIST}};
    return findRow(kLessons, &Lesson::index, stores_.nowTutoIdx);
}

void Tutorial::checkUnitTuto5(const UnitList& list) {
    // A missing setting reads as 1, finished, so the lesson needs a saved 0.
    const bool finished = scene_.game.settings.getInt(myPrefs::tuto[TUTO::SUB_HERO], 1) != 0;
    if (stores_.nowTutoIdx == TUTO::NONE && !finished && list.canTeachSubHero()) {
        stores_.nowTutoIdx = TUTO::SUB_HERO;
    }
}

void Tutorial::rosterLoaded() {
    tutoState_ = Progress::OnRoster;
    setTutorial();
}

void Tutorial::backOnRoster() {
    tutoState_ = Progress::BackOnRoster;
    setTutorial();
}

void Tutorial::detailLoaded() {
    // Done and Astray are kept, so that the detail loaded after a result shows what came of it.
    if (tutoState_ == Progress::OnRoster || tutoState_ == Progress::BackOnRoster) {
        tutoState_ = Progress::InDetail;
    }
    setTutorial();
}

void Tutorial::resultConfirmed(int state) {
    if (const Lesson* now = lesson()) tutoState_ = state == now->goal ? Progress::Done : Progress::Astray;
}

void Tutorial::heroListLeft() {
    resultConfirmed(HEROLIST);
}

void Tutorial::setTutorial() {
    const Lesson* now = lesson();
    if (!now) return;
    // While the panel is up, a reload draws the current line again and does not reset the number.
    if (scene_.nowState != TUTORIAL) {
        scene_.setState(TUTORIAL);
        tutoCorrect_ = false;
        switch (tutoState_) {
            case Progress::OnRoster: stores_.tutoNum = now->first; break;
            case Progress::BackOnRoster: stores_.tutoNum = now->pointsAtUnit; break;
            case Progress::InDetail: stores_.tutoNum = now->pointsAtAction(); break;
            case Progress::Done: stores_.tutoNum = now->afterAction(); break;
            // The number stays, so the last line shown comes back.
            case Progress::Astray: break;
        }
    }
    panelTutorial_.showTutorial(stores_.nowTutoIdx, stores_.tutoNum);
}

void Tutorial::updateTutorial() {
    // Clearing the flag makes a tap worth one line.
    if (!std::exchange(tutoCorrect_, false)) return;
    ++stores_.tutoNum;
    panelTutorial_.showTutorial(stores_.nowTutoIdx, stores_.tutoNum);
}

void Tutorial::clickBtnTutorial() {
    const Lesson* now = lesson();
    if (!now) return;
    const int step = stores_.tutoNum;
    if (step == now->pointsAtUnit || step == now->pointsAtAction()) {
        close();
    } else if (step < now->last) {
        tutoCorrect_ = true;
    } else if (now->index == TUTO::SUB_HERO) {
        clickBtnTutorialSkip();
    } else {
        markFinished();
        panelTutorial_.hide();
        stores_.playKind = PLAY_KIND::STAGE;
        scene_.sceneMove("100_play");
    }
}

void Tutorial::clickBtnTutorialSkip() {
    markFinished();
    // Has to come before the test below, which would otherwise see TUTORIAL as the state.
    close();
    // Drawing the screen again takes the pointers off it.
    scene_.nowState == DETAIL ? scene_.showUpdateDetail() : scene_.showUnitMain();
}

void Tutorial::markFinished() {
    // Needs `nowTutoIdx`, so it comes before the reset.
    if (const Lesson* now = lesson()) scene_.game.settings.saveInt(myPrefs::tuto.at(now->index), 1);
    stores_.nowTutoIdx = TUTO::NONE;
}

void Tutorial::close() {
    tutoCorrect_ = false;
    panelTutorial_.hide();
    scene_.setState(scene_.beforeState);
}

}  // namespace sixfold::unit
