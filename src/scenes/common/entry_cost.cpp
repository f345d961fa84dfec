/*
 * Finds the player's supply for a stage's kind of entry cost, tests whether it covers the cost,
 * and writes both numbers into the stage's cost display.
 */
#include "scenes/common/entry_cost.h"

#include "core/player_record.h"
#include "core/scene/widgets.h"
#include "core/stage_record.h"
#include "core/text_format.h"
#include "scenes/common/wallet.h"

namespace sixfold {

std::optional<EntrySupply> entrySupply(const mainstr& player, int nType) {
    switch (nType) {
        case 0: return EntrySupply{WEALTH_ICON::STAMINA, player.stamina, player.stMax, 0};
        case 1: return EntrySupply{WEALTH_ICON::D1_PASS, player.d1Pass, player.d1Max, player.freePass};
        case 2: return EntrySupply{WEALTH_ICON::D2_PASS, player.d2Pass, player.d2Max, player.freePass};
        case 3: return EntrySupply{WEALTH_ICON::D3_PASS, player.d3Pass, player.d3Max, player.freePass};
        default: return std::nullopt;
    }
}

std::string entryCountText(int first, int second, bool affordable) {
    return formatText(affordable ? "{0} <color=#FFFFFF>/ {1}</color>"
                                 : "<color=#FF0000>{0}</color> <color=#FFFFFF>/ {1}</color>",
                      first, second);
}

bool showEntryCost(Node& need, const stageStr& stage, const mainstr& player) {
    const auto supply = entrySupply(player, stage.nType);
    // An unknown kind of cost counts as payable, and `need` keeps whatever it showed before.
    if (!supply) return true;
    const bool affordable = supply->covers(stage.nCnt);
    need["Img"].setImage(kWealthIcons, supply->icon);
    // Free passes count in covers() but not in this text: a cost of 3 with 2 held and 1 spare
    // reads "3 / 2", without red.
    need["Cnt"].setText(entryCountText(stage.nCnt, supply->held, affordable));
    return affordable;
}

}  // namespace sixfold
