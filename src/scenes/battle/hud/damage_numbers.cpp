/*
 * Spawns a node at the struck soldier for each hit or miss, lets it drift and destroys it when its
 * two seconds are used up. Nodes are queued as they are created and have the same lifetime, so the
 * oldest is at the front and removal stops at the first that has time left.
 */
#include "scenes/battle/hud/damage_numbers.h"

#include "core/scene/widgets.h"
#include "engine/space/spatial.h"

namespace sixfold::battle {
namespace {

constexpr int kDigits = 7;
constexpr int kLargest = 9'999'999;
constexpr float kDigitPitch = 18;
constexpr float kCriticalScale = 1.5F;
constexpr float kSeconds = 2;
const Vec3 kDriftPerSecond{0, 8, 8.2F};

}  // namespace

DamageNumbers::DamageNumbers(battle& scene) : scene_(scene), view_(scene.view.stage()["DmgView"]) {}

Node& DamageNumbers::add(const soldier& target, std::string_view part) {
    Random& random = scene_.decoration;
    Node& number = scene_.spawn("dmgItem", view_, numbered("Dmg_", target.idx));
    number.spatial().position = {target.bPosX + random.between(-30, 30), 0,
                                 target.bPosZ + random.between(-10, 10)};
    floating_.push_back({&number, kSeconds});

    return number[part].show();
}

void DamageNumbers::showDmg(const soldier& target, int damage, bool critical) {
    // Zero is not a miss and shows the digit 0.
    if (damage < 0) {
        add(target, "Miss");
        return;
    }
    // The cap keeps the text within kDigits characters, which the indexing of the children and the
    // centring below count on.
    const std::string digits = std::to_string(std::min(damage, kLargest));
    Node& count = add(target, "Count");
    for (std::size_t i = 0; i < digits.size(); ++i)
        count.children()[i]->show().setImage(std::string("02_image/051_ui_battle/Num/r_") + digits[i]);
    // Digits fill from the left, so a shorter number moves right by half of its unused width:
    // three digits give (7 - 3) * 18 / 2 = 36.
    count.spatial().position.x = static_cast<float>(kDigits - std::ssize(digits)) * kDigitPitch / 2;
    if (critical) count.spatial().scale = {kCriticalScale, kCriticalScale, 1};
}

void DamageNumbers::updateDmg() {
    for (const Floating& number : floating_)
        number.node->spatial().position += kDriftPerSecond * scene_.deltaTime();
}

void DamageNumbers::removeOld() {
    for (Floating& number : floating_) number.secondsLeft -= scene_.deltaTime();
    for (; !floating_.empty() && floating_.front().secondsLeft <= 0; floating_.pop_front())
        floating_.front().node->destroy();
}

}  // namespace sixfold::battle
