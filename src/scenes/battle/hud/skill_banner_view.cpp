/*
 * Keeps one scene node for each announced skill and finds it again by a name made from the skill's
 * idx, so there is no list to keep in step. A banner has to be added before it can be moved;
 * moving or removing one that does not exist does nothing.
 */
#include "scenes/battle/hud/skill_banner_view.h"

#include "core/scene/widgets.h"
#include "scenes/battle/hud/hero_pictures.h"

namespace sixfold::battle {
namespace {

constexpr float kFigureSize = 1000;
constexpr float kWaitingX = 2000;

// A hero without a soldier in the field's list counts as fallen too.
bool hasFallen(const Battlefield& field, const hero& subject) {
    const auto self = std::ranges::find(field.gSoldier, subject.idx, &soldier::hIdx);
    return self == field.gSoldier.end() || self->bNowHp < 1;
}

}  // namespace

SkillBannerView::SkillBannerView(battle& scene) : scene_(scene), view_(scene["panelMain/SkillView"]) {}

void SkillBannerView::add(const skill& used, const hero& owner) {
    const bool own = used.bSide == SIDE::MY;
    Node& banner = scene_.spawn("heroSkillItem", view_.show(), numbered("skill_", used.idx));
    // Ours waits at x -2000 and the enemy's at 2000 until the first move.
    banner.setPosition({own ? -kWaitingX : kWaitingX, 0});
    banner[own ? "My" : "Enemy"].show();
    showFigure(banner["Img"], owner, hasFallen(scene_.field, owner), kFigureSize, used.bSide);
    banner["Text"].setText(
        formatText("{0} <color=#ffff00>Lv {1}</color>", scene_.texts.getText(used.name), used.nowLv));
}

void SkillBannerView::move(const skill& used, const BannerPose& pose) {
    // Alpha runs to 255 and opacity to 1, so 51 becomes 0.2.
    if (Node* banner = bannerOf(used))
        banner->setPosition({pose.x, pose.y}).setOpacity(static_cast<float>(pose.alpha) / 255);
}

void SkillBannerView::remove(const skill& used) {
    if (Node* banner = bannerOf(used)) banner->destroy();
}

Node* SkillBannerView::bannerOf(const skill& used) const {
    return view_.find(numbered("skill_", used.idx));
}

}  // namespace sixfold::battle
