/*
 * Takes each frame's time off the running injuries and trainings and writes the rest back into the
 * unit's detail. All heroes are counted down, but only the chosen one has its time shown and can
 * trigger a reload.
 */
#include "scenes/unit/hero/countdowns.h"

#include "scenes/common/countdown.h"
#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {

Countdowns::Countdowns(UnitScene& scene)
    : scene_(scene),
      injuryTime_(scene[kPanelHero]["Health/hTime"]),
      trainingTime_(scene[kPanelHero]["Skill/UpTime"]) {
    scene.onStateFrame(DETAIL, [this] {
        heroHealthUpdateTimer();
        heroSkillUpdateTimer();
    });
}

void Countdowns::heroHealthUpdateTimer() {
    for (heroStr& hero : scene_.detail.heroData) {
        if (hero.health > 0) hero.hTime = countDown(hero.hTime, hero.idx, injuryTime_);
    }
}

void Countdowns::heroSkillUpdateTimer() {
    for (skillStr& skill : scene_.detail.skData) {
        if (skill.state > 0)
            skill.stTime = static_cast<float>(countDown(skill.stTime, skill.hIdx, trainingTime_));
    }
}

double Countdowns::countDown(double seconds, int heroIdx, Node& label) {
    UnitDetail& detail = scene_.detail;
    const Countdown left = Countdown::resumed(seconds - scene_.deltaTime());
    // Another hero's end only sets this mark.
    if (left.due()) detail.bDetailChange = true;
    if (heroIdx == detail.selectDetailIdx) {
        label.setText(timeLeftText(scene_.texts, left.seconds()));
        // A finished time can stay due for several frames; the check for an open request keeps
        // them from each sending another.
        if (left.due() && !scene_.requestIsOut()) scene_.netUnitDetail();
    }
    return left.seconds();
}

std::string timeLeftText(const Texts& texts, double seconds) {
    // A time that no longer runs shows the update text instead of a figure.
    if (!Countdown(seconds).running()) return texts.getText(ENUM_UI::UPDATE);
    return "(" + texts.getTimeStringSimple(seconds) + ")";
}

}  // namespace sixfold::unit
