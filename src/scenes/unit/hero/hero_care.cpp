#include "scenes/unit/hero/hero_care.h"

#include "core/scene/widgets.h"
#include "scenes/unit/unit_scene.h"

namespace sixfold::unit {

HeroCare::HeroCare(UnitScene& scene) {
    for (int slot = 1; slot <= kHeroSlots; ++slot) scene.bind(numbered("clickBtnDetailHero", slot), [] {});
}

void HeroCare::reset() {}

void HeroCare::showHeroDetail() {}

}  // namespace sixfold::unit
