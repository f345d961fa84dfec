/*
 * Drives the banner of a used skill from its slide in to its removal, with all progress kept in
 * the skill record itself. queueSkillBanner resets the record and gives it a place behind the
 * others of its side; updateSkillBanners then advances the records in which bAct is set, one step
 * at most per call. removeBanner clears the record for the next use.
 */
#include "scenes/battle/sim/skill_banners.h"

#include <algorithm>

namespace sixfold::battle {
namespace {

// The values of bActStep.
enum Step { kSlideIn, kSettle, kTurn, kHold, kSlideOut, kRemove };

constexpr float kSlideSeconds = 0.25f;
constexpr float kHoldSeconds = 1;
constexpr int kOpaque = 255;

void removeBanner(Battlefield& field, Skill& used) {
    if (used.hasBanner) field.listener.bannerEnded(used);
    used.hasBanner = false;
    used.bAct = false;
    used.bActNum = used.bActStep = 0;
    used.bActTimer = 0;
}

int fade(float seconds) {
    // 1020 is four times 255, so a quarter of a second spans the full range: 0.125 gives 128.
    // Negative time, while a banner waits its turn, clamps to 0 and keeps it invisible.
    return std::clamp(truncated(std::nearbyint(seconds * 1020)), 0, kOpaque);
}

// For our side; `before` is the step's timer as the last frame left it.
BannerPose poseOf(const skill& used, float before) {
    // With bActNum 1 the banner rests at x -500, y -150, and slides there from x -700, y 0.
    const float queued = 50 * static_cast<float>(used.bActNum);
    const float restX = queued - 550;
    const float restY = -100 - queued;
    const float progress = 4 * used.bActTimer;
    if (used.bActStep == kSlideIn) return {(restX + 700) * progress - 700, restY * progress, fade(before)};
    if (used.bActStep == kSlideOut)
        return {restX + 50 * progress, restY - 50 * progress, fade(kSlideSeconds - before)};
    return {restX, restY, kOpaque};
}

void updateSkillCutIn(Battlefield& field, Skill& used, float seconds) {
    if (used.bActStep == kRemove) {
        removeBanner(field, used);
        field.passTutorialStep(tutorial_step::kUseSkill);
        return;
    }
    const float before = used.bActTimer;
    used.bActTimer += seconds;
    // kTurn lasts a single update. A change of step sends no pose and drops the time left over.
    if (used.bActStep == kTurn || used.bActTimer >= (used.bActStep == kHold ? kHoldSeconds : kSlideSeconds)) {
        ++used.bActStep;
        used.bActTimer = 0;
    } else if (used.bActStep != kHold) {
        BannerPose pose = poseOf(used, before);
        if (used.bSide != SIDE::MY) pose.x = -pose.x;
        field.listener.bannerMoved(used, pose);
    }
}

}  // namespace

void queueSkillBanner(Battlefield& field, Skill& used) {
    // Clearing bAct first keeps the skill out of its own count below. bSide must already be set.
    removeBanner(field, used);
    used.bActNum = static_cast<int>(std::ranges::count_if(
        field.gSkill, [&](const skill& other) { return other.bAct && other.bSide == used.bSide; }));
    used.bAct = true;
    // The second banner of a side starts at -0.25 and so waits for the length of one slide.
    used.bActTimer = -kSlideSeconds * static_cast<float>(used.bActNum);

    const hero& owner = field.gHero[used.heroSlot];
    used.hasBanner = field.options.setSkillCutIn && owner.image1 != "-1";
    if (used.hasBanner) field.listener.bannerStarted(used, owner);
}

void updateSkillBanners(Battlefield& field, float seconds) {
    for (Skill& used : field.gSkill) {
        if (!used.bAct) continue;
        if (used.hasBanner && field.options.setSkillCutIn) {
            updateSkillCutIn(field, used, seconds);
        } else {
            // Also for a hero without art: a flag left set would hold back every later banner of its side.
            removeBanner(field, used);
        }
    }
}

void dropSkillBanners(Battlefield& field) {
    for (Skill& used : field.gSkill) removeBanner(field, used);
}

float skillReadiness(const skill& record) {
    // The first wait is startTime, later ones refreshTime. With a refreshTime of 20 and 5 left the
    // result is 0.75; a wait of zero counts as ready and is not divided by.
    const float wait = record.bCount != 0 ? record.refreshTime : record.startTime;
    return wait > 0 ? 1 - record.bReTimer / wait : 1;
}

}  // namespace sixfold::battle
