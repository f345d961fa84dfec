#pragma once

#include <optional>
#include <string>

namespace sixfold {

class Node;
struct mainstr;
struct stageStr;

/// The player's supply of what a stage asks for entry: stamina, or the passes of one dungeon.
struct EntrySupply {
    int icon = 0;
    int held = 0;
    /// Time refills it up to here.
    int cap = 0;
    /// Free passes, which help to pay but are not shown with the rest.
    int spare = 0;

    bool covers(int cost) const { return static_cast<long long>(held) + spare >= cost; }
};

/// Nothing for an unknown kind of cost.
std::optional<EntrySupply> entrySupply(const mainstr& player, int nType);

/// "3 / 5", with the first number in red when the player cannot pay.
std::string entryCountText(int first, int second, bool affordable);

/// Fills "Img" and "Cnt" of `need` with the stage's cost. False when the player cannot pay it.
bool showEntryCost(Node& need, const stageStr& stage, const mainstr& player);

}  // namespace sixfold
