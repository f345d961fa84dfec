#pragma once

#include <cstdint>

namespace sixfold::battle {

class battle;
struct Unit;

/// The phase before the fight: the armies are placed, the camera glides to ours, and the player moves units
/// to free tiles or swaps them until the start button ends it.
class Arrangement {
public:
    explicit Arrangement(battle& scene) : scene_(scene) {}

    /// One frame, while the camera does not glide.
    void checkArrangementUpdate();
    void glideEnded();
    /// It is the player's turn.
    bool manual() const { return arrAct_ == Step::USER_MANUAL; }

private:
    enum class Step { INIT, READY, END, PRODUCTION, USER_READY, USER_MANUAL };

    void arrInputProcessing();
    void tapTile(std::int64_t tile);
    void tapUnit(std::int64_t idx, bool onBoard);
    void select(Unit& unit, bool onBoard);

    battle& scene_;
    Step arrAct_ = Step::INIT;
};

}  // namespace sixfold::battle
