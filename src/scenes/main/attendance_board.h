#pragma once

#include "scenes/main/lobby.h"

namespace sixfold::main {

/// A calendar of rewards, of which the player claims one a day. The daily board opens by itself and can only
/// be left by claiming; an event's board opens from its icon and may be closed.
class AttendanceBoard {
public:
    explicit AttendanceBoard(Lobby& lobby);

    void openDaily();
    void openEvent(const eventData& event);

private:
    struct Board {
        int type = 0;
        int title = 0;
        int columns = 0;
        bool rewardWaits = false;
        int today = 0;
    };

    void showAtt(const Board& board);
    void showAttBase(Vec2 grid);
    void showDay(Node& cell, const attData& day, const Board& board) const;
    /// Where the card of a held cell shows.
    Vec2 cardPlace(const Node& cell) const;
    Node& clearCells();
    void clickBtnAttClose();

    void clickBtnAttOK();
    void netAtt(int type);
    void requestAtt(const Reply& reply);
    void showPopUpAtt(int day, const Reward& reward);
    void confirmReward();

    Lobby& lobby_;
    Node& panel_;
    Node& ui_;
    int nowAttType_ = -1;
    /// The board was opened from an event's icon.
    bool bEvent_ = false;
};

}  // namespace sixfold::main
