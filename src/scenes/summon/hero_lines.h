#pragma once

#include "core/scene/scene_scp.h"
#include "scenes/summon/summon_records.h"

namespace sixfold::summon {

/// Writes "Name", "Grade" and the row "Stars".
void showHeroHeading(const sceneScp& scene, Node& card, const hListStr& hero);

/// Fills a <recruit-sheet>: the heading, the stats, the skill and the soldiers.
void showHeroLines(const sceneScp& scene, Node& sheet, const hListStr& hero);

}  // namespace sixfold::summon
