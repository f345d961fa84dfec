#pragma once

#include "scenes/battle/sim/battlefield.h"

// The timeline of the strip that announces a skill. It changes no fighting value, but the tutorial waits for
// its end. The listener draws it.

namespace sixfold::battle {

// Behind the other banners of its side.
void queueSkillBanner(Battlefield& field, Skill& used);
void updateSkillBanners(Battlefield& field, float seconds);
// Ends every banner at once, as when the player switches them off.
void dropSkillBanners(Battlefield& field);

// How far the skill has cooled down, from 0 to 1.
float skillReadiness(const skill& record);

}  // namespace sixfold::battle
