#pragma once

#include <string_view>

#include "core/battle_records.h"
#include "core/form.h"

// The request that pays for a battle and fetches both armies. The stage map and the battle's retry send it.

namespace sixfold {

class Game;
class Reply;

constexpr std::string_view kPlayStartEndpoint = "0910_play_start.php";

/// Asks for the stage in `selectStageIdx`.
Form playStartForm(const Game& game);

/// The armies of a successful reply, ready to fight on `stage`. Throws UnreadableReply, also for a soldier
/// type, formation or starting state that a battle cannot begin with.
battle::HandOver readPlayStart(const Reply& reply, const battle::stage& stage);

}  // namespace sixfold
