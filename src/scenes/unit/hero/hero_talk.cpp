/*
 * Runs the speech bubble of the chosen hero and swaps it with the skin row. A tap draws a line to
 * suit the hero's mood, other panels bring theirs through remark, and a frame callback for DETAIL
 * counts the time down.
 */
#include "scenes/unit/hero/hero_talk.h"

#include "scenes/unit/hero/care_panel.h"

namespace sixfold::unit {
namespace {

constexpr float kChatSeconds = 5;

}  // namespace

HeroTalk::HeroTalk(UnitScene& scene)
    : scene_(scene), bubble_(scene, scene[kPanelHero]["Cha/Talk"]), skinRow_(scene[kPanelHero]["Skin"]) {
    scene.bind("clickBtnDetailHeroTalk", [this] { clickBtnDetailHeroTalk(); });
    scene.onStateFrame(DETAIL, [this] { updateTalk(); });
}

void HeroTalk::setTalk(int talkNum, float talkTime) {
    const heroStr* hero = scene_.detail.selectedHero();
    if (talkNum == LINE::NONE || !hero || hero->skinHave != 1) return close();
    bubble_.setTalk(talkNum, heroLineId(hero->skin, talkNum), talkTime);
    // The row gives way only if the bubble has really opened.
    skinRow_.show(!bubble_.shown());
}

void HeroTalk::close() {
    bubble_.close();
    skinRow_.show();
}

void HeroTalk::updateTalk() {
    if (!speaking()) return;
    bubble_.updateTalk(scene_.deltaTime());
    // Asked again after the tick: if the line ran out in this frame, the skin row has to come back
    // now, because later frames return early.
    if (!speaking()) skinRow_.show();
}

void HeroTalk::clickBtnDetailHeroTalk() {
    const heroStr* hero = scene_.detail.selectedHero();
    if (!hero || hero->skin == kNone) return;
    if (speaking()) return close();
    const HeroMood mood{hero->affection, scene_.detail.heroMaxAff, hero->marry == 1, hero->health != 0};
    setTalk(drawHeroLine(scene_.game.random, mood, bubble_.nowTalk()), kChatSeconds);
}

}  // namespace sixfold::unit
