/*
 * Hands the simulation's callbacks on: blows, effects and banners go to the view and the HUD,
 * weapon sounds to two players that playSounds must update. A few callbacks also steer the scene,
 * by clearing the selection, gliding the camera or ending the battle.
 */
#include "scenes/battle/scene/fight_events.h"

#include "scenes/battle/hud/hud.h"
#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

FightEvents::FightEvents(battle& scene)
    : scene_(scene),
      attackSounds_(scene.game.audio, scene.game.settings),
      hitSounds_(scene.game.audio, scene.game.settings) {}

void FightEvents::playSounds() {
    attackSounds_.update();
    hitSounds_.update();
}

void FightEvents::blowMissed(const soldier& target) {
    // A miss takes the same way as a hit, with -1 in place of the damage.
    scene_.hud().showDmg(target, -1, false);
}

void FightEvents::blowLanded(const soldier&, const soldier& target, int damage, bool critical) {
    scene_.view.showBlow(target);
    scene_.hud().showDmg(target, damage, critical);
}

void FightEvents::soldierFell(const soldier& fallen) {
    scene_.hud().setCutIn(fallen);
}

void FightEvents::attackSounded(WeaponSound sound) {
    attackSounds_.playEffect(static_cast<int>(sound));
}

void FightEvents::hitSounded(WeaponSound sound) {
    hitSounds_.playEffect(static_cast<int>(sound));
}

void FightEvents::effectShown(Effect effect, Point3 point) {
    scene_.view.showEffect(effect, point);
}

void FightEvents::skillUsed(const Unit& unit) {
    // A selected unit freezes the fight, so the selection is dropped whichever side used the
    // skill. In the tutorial step that waits for a skill, an own unit's use also puts the time
    // scale back.
    scene_.deselect();
    if (unit.own() && scene_.field.tutorialAwaits(tutorial_step::kUseSkill)) scene_.setGameSpeed();
}

void FightEvents::bannerStarted(const skill& used, const hero& owner) {
    scene_.hud().showSkillBanner(used, owner);
}

void FightEvents::bannerMoved(const skill& used, const BannerPose& pose) {
    scene_.hud().moveSkillBanner(used, pose);
}

void FightEvents::bannerEnded(const skill& used) {
    scene_.hud().removeSkillBanner(used);
}

void FightEvents::unitReinforced(const Unit& unit) {
    if (unit.own()) scene_.hud().setUIMainUnitHero();
    scene_.hud().setUnitReinPosView(unit);
}

void FightEvents::unitPresented(const Unit& unit) {
    scene_.setCameraWork(unit.at);
}

void FightEvents::battleWon(SIDE winner) {
    // From END on the scene takes no orders.
    scene_.setState(SCENE_STATE::END);
    scene_.hud().setEndBattle(winner);
}

}  // namespace sixfold::battle
