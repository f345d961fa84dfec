#pragma once

#include <string>

#include "server/catalogue_checks.h"
#include "server/request.h"

namespace sixfold::server {

struct Quest;
struct Campaign;
class Field;
class PlayGives;

// What the content lets a player reach, which bounds a quest's targets.
struct GoalReach {
    const Catalogue& catalogue;
    const Campaign& campaign;
    const PlayGives& gives;
};

// Sets what a quest measures from the name that the catalogue gives it; an unknown name is refused. Returns
// the targets that a player can reach in that measure.
Bounds readGoal(Quest& quest, const Field& goal, const GoalReach& reach);

// Notes where the deeds stood when a new day or week began. It must run before a request counts any.
void beginQuestPeriods(Player& player, Seconds now);

bool hasClaimableQuest(const Request& request);

}  // namespace sixfold::server
