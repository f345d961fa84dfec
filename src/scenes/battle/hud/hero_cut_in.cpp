/*
 * Plays the cut-in of a fallen hero as a chain of steps that updateCutIn advances. setCutIn spawns
 * the picture and parks it off to the side; from then on picture_ itself marks that a cut-in
 * plays, until the Remove step clears it. The cool-down starts together with the cut-in but is
 * counted separately, through updateCutCoolTime.
 */
#include "scenes/battle/hud/hero_cut_in.h"

#include "core/scene/widgets.h"
#include "scenes/battle/hud/hero_pictures.h"

namespace sixfold::battle {
namespace {

constexpr float heroCutDelay = 2;
constexpr float heroCutInSize = 1200;

constexpr float kSlideSeconds = 0.25F;
constexpr float kShakeSeconds = 1;
constexpr float kFlickerSeconds = 0.05F;
constexpr int kFlickers = 8;
constexpr float kJolt = 5;

const Vec2 kWaiting{-2000, 0}, kEntry{-700, 0}, kRest{-550, -50}, kExit{-500, -200};

}  // namespace

HeroCutIn::HeroCutIn(battle& scene) : scene_(scene), view_(scene["panelMain/HeroView"]) {}

void HeroCutIn::setCutIn(const soldier& fallen) {
    const bool skillBannerShows = !scene_["panelMain/SkillView"].children().empty();
    // A cut-in is refused, not queued, while a skill banner is up or the cool-down runs.
    if (fallen.hIdx == kNone || coolDown_ > 0 || playing() || skillBannerShows) return;
    const hero* subject = scene_.field.findHero(fallen.hIdx);
    if (!subject || subject->image1 == "-1" || !hasWornPicture(*subject)) return;

    side_ = fallen.side;
    step_ = Step::SlideIn;
    timer_ = hitEffectTimer_ = 0;
    hitEffectCnt_ = 0;
    coolDown_ = heroCutDelay;
    picture_ = scene_.spawn("heroImgItem", view_.show(), numbered("hero_", subject->idx));
    for (const bool worn : {false, true}) {
        Node& image = (*picture_)[worn ? "Img2" : "Img1"];
        showFigure(image, *subject, worn, heroCutInSize, side_);
        image["Hit"].look.picture = image.look.picture;
    }
    (*picture_)["Img2"].hide();
    place(kWaiting);
}

void HeroCutIn::updateCutIn() {
    if (!playing()) return;
    if (step_ == Step::Remove) {
        view_.destroyChildren();
        picture_ = {};
        return;
    }
    if (step_ == Step::Swap) {
        (*picture_)["Img1"].hide();
        (*picture_)["Img2"].show();
        return nextStep();
    }
    // Taken before the clock advances, so opacity trails position by one frame: at 0.1 seconds
    // with a frame of 0.05, the slide is at 0.6 and the opacity at 0.4.
    const float faded = timer_ / kSlideSeconds;
    timer_ += scene_.deltaTime();
    if (timer_ >= (step_ == Step::Shake ? kShakeSeconds : kSlideSeconds)) return nextStep();

    const float slid = timer_ / kSlideSeconds;
    if (step_ == Step::SlideIn) {
        place(kEntry + (kRest - kEntry) * slid);
        picture_->setOpacity(faded);
    } else if (step_ == Step::Hold) {
        place(kRest);
        picture_->setOpacity(1);
    } else if (step_ == Step::Shake) {
        flicker();
    } else {
        place(kRest + (kExit - kRest) * slid);
        picture_->setOpacity(1 - faded);
    }
}

void HeroCutIn::nextStep() {
    // Relies on the steps being declared in the order in which they play.
    step_ = static_cast<Step>(static_cast<int>(step_) + 1);
    timer_ = 0;
}

// Positions are written for the player's side; otherwise x changes sign, so an enemy rests at 550
// instead of -550.
void HeroCutIn::place(Vec2 ownSidePosition) {
    picture_->setPosition(ownSidePosition * Vec2{side_ == SIDE::MY ? 1 : -1, 1});
}

void HeroCutIn::flicker() {
    hitEffectTimer_ += scene_.deltaTime();
    if (hitEffectTimer_ <= kFlickerSeconds || hitEffectCnt_ >= kFlickers) return;
    hitEffectTimer_ = 0;
    // Even counts jolt the picture and show the overlays, odd ones put it back and hide them. As
    // kFlickers is even, the eighth leaves the picture at rest.
    const bool struck = hitEffectCnt_++ % 2 == 0;
    Random& random = scene_.decoration;
    place(struck ? kRest + Vec2{random.between(-kJolt, kJolt), random.between(-kJolt, kJolt)} : kRest);
    for (const char* overlay : {"Img1/Hit", "Img2/Hit"}) (*picture_)[overlay].show(struck);
}

void HeroCutIn::updateCutCoolTime() {
    coolDown_ = std::max(coolDown_ - scene_.deltaTime(), 0.F);
}

}  // namespace sixfold::battle
