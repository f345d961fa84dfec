/*
 * Builds the hero side of the unit detail as one bundle of panels and passes the scene's calls on
 * to those that need them.
 */
#include "scenes/unit/hero/hero_care.h"

#include "scenes/unit/hero/affection.h"
#include "scenes/unit/hero/countdowns.h"
#include "scenes/unit/hero/equipment.h"
#include "scenes/unit/hero/healing.h"
#include "scenes/unit/hero/hero_list.h"
#include "scenes/unit/hero/hero_panel.h"
#include "scenes/unit/hero/promotion.h"
#include "scenes/unit/hero/reinforcement.h"
#include "scenes/unit/hero/skill_training.h"
#include "scenes/unit/hero/wardrobe.h"

namespace sixfold::unit {

// Members are built in this order and destroyed in reverse, so talk stands before the panels that
// are handed a reference to it. Moving it below them would break that.
struct HeroCare::Panels {
    UnitScene& scene;
    HeroTalk talk{scene};
    Countdowns countdowns{scene};
    Wardrobe wardrobe{scene, talk};
    HeroPanel panel{scene, talk};
    HeroList list{scene, talk};
    Equipment equipment{scene, talk};
    Promotion promotion{scene, talk};
    Reinforcement reinforcement{scene, talk};
    Healing healing{scene, talk};
    SkillTraining training{scene, talk};
    Affection affection{scene, talk};
};

HeroCare::HeroCare(UnitScene& scene) : panels_(new Panels{scene}) {}

// Defined here, where Panels is complete; unique_ptr could not delete it from the header.
HeroCare::~HeroCare() = default;

void HeroCare::reset() {
    panels_->wardrobe.reset();
    panels_->talk.close();
}

void HeroCare::showHeroDetail() {
    const heroStr* hero = panels_->scene.detail.selectedHero();
    if (!hero) return;
    panels_->wardrobe.show(*hero);
    panels_->panel.show(*hero);
}

}  // namespace sixfold::unit
