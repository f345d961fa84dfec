#pragma once

#include "scenes/main/lobby.h"

namespace sixfold::main {

class AttendanceBoard;

/// Loads the player's record, the events and the attendance boards, and decides what greets the player: a
/// ban, the day's reward, the question for a rating, or nothing.
class LobbyLoad {
public:
    LobbyLoad(Lobby& lobby, AttendanceBoard& board);

    void netMain();
    /// Fetches the base data, for a lobby that opens without it, and goes on to the record.
    void netUnitBase();

private:
    void requestMain(const Reply& reply);
    void requestUnitBase(const Reply& reply);
    void showBlack(int reason, int seconds);
    void askForRatingOnce();

    Lobby& lobby_;
    AttendanceBoard& board_;
};

/// Reports the chapter with index `wld` as an achievement, once, and only when somebody is signed in.
void checkGPGSArchive(Game& game, int wld);

}  // namespace sixfold::main
