/*
 * Moves and fades one banner at a time by a timer. Raising a panel restarts the timer, advance()
 * then runs once a frame until it returns true, and lower() hides the panel.
 */
#include "scenes/battle/hud/banners.h"

namespace sixfold::battle {
namespace {

constexpr float kSeconds = 1.5F;
constexpr float kFadeSeconds = 0.3F;
constexpr float kRise = 100;

}  // namespace

Banners::Banners(battle& scene)
    : scene_(scene), panelStart_(scene["panelStart"]), panelEnd_(scene["panelEnd"]) {}

void Banners::setEndBattle(bool won) {
    const std::string folder = "02_image/051_ui_battle/";
    panelEnd_["Back"].setImage(folder + (won ? "5_04" : "6"));
    panelEnd_["Fx"].setImage(folder + (won ? "5_03" : "6_03"));
    panelEnd_["Front"].setImage(folder + (won ? "5_02" : "6_02"));
    raise(panelEnd_);
}

void Banners::raise(Node& panel) {
    raised_ = &panel.show();
    startTimer_ = 0;
    // Posed at once, so the panel does not show for a frame where it last stood.
    pose();
}

bool Banners::advance() {
    startTimer_ += scene_.deltaTime();
    pose();
    return startTimer_ > kSeconds;
}

// After 0.15 s toCome is 0.5, giving a height of -50 at half opacity; at 1.35 s gone is 0.5,
// giving 50.
void Banners::pose() {
    const float toCome = std::max(1 - startTimer_ / kFadeSeconds, 0.F);
    const float gone = std::max(1 - (kSeconds - startTimer_) / kFadeSeconds, 0.F);
    raised_->setPosition({raised_->position().x, (gone - toCome) * kRise});
    raised_->setOpacity(std::max(1 - toCome - gone, 0.F));
}

void Banners::lower() {
    raised_->hide().setPosition({raised_->position().x, -kRise});
}

}  // namespace sixfold::battle
