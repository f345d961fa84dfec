#pragma once

namespace sixfold {
class Node;
}

namespace sixfold::battle {

enum class NOTICE {
    ARR_DEFAULT = 1,
    ARR_START,
    ARR_ADVISE,
    ARR_NOTMOVE,
    ARR_SELECTUNIT,
    FIGHT_OUTAREA,
    FIGHT_SELECTUNIT,
    FIGHT_NOWAUTO,
    FIGHT_NOWMENUAL,
    FIGHT_NOWPAUSE,
};

/// The one-line banner that tells the player what to do next, or why a tap did nothing. It runs down on game
/// time, so it stays up while the fight is frozen.
class Notice {
public:
    explicit Notice(Node& banner) : banner_(banner) {}

    /// Replaces the one that is showing.
    void setNotice(NOTICE code);
    void delNotice();
    void updateNotice(float seconds);

private:
    Node& banner_;
    float noticeTimer_ = 0;
};

}  // namespace sixfold::battle
