#pragma once

#include <vector>

#include "core/battle_records.h"

namespace sixfold::battle {

/// In the order of the texts that give the advice.
enum class Weakness { UnitLevel, SoldierTier, HeroGrade, HeroReinforcement };

/// The measures in which the player's army was, on average, behind the enemy's.
std::vector<Weakness> weaknessesOf(const HandOver& armies);

}  // namespace sixfold::battle
