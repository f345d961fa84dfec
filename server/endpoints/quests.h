#pragma once

#include <string>

#include "server/request.h"

namespace sixfold::server {

struct Quest;
class Field;

// Sets what a quest measures from the name that the catalogue gives it; an unknown name is refused.
void readGoal(Quest& quest, const Field& goal);

// Notes where the deeds stood when a new day or week began. It must run before a request counts any.
void beginQuestPeriods(Player& player, Seconds now);

bool hasClaimableQuest(const Request& request);

}  // namespace sixfold::server
