#pragma once

#include <cstdint>

#include "core/scene/relays.h"
#include "scenes/battle/sim/geometry.h"

namespace sixfold::battle {

class battle;

/// Turns taps on the battlefield and on the unit board into latches, and drags into camera pans. A tap waits
/// in its latch until the arrangement or the fight takes it, which they do not while the camera glides.
class FieldInput {
public:
    /// As a unit's idx, asks to deselect.
    static constexpr std::int64_t kNobody = -1;

    explicit FieldInput(battle& scene);

    /// A unit was tapped on the field; on the board; its skill was.
    void selUnit(std::int64_t idx);
    void selUIUnit(std::int64_t idx);
    void selUISkill(std::int64_t idx);

    /// Makes a tapped soldier a tap on his unit, for the next frame.
    void passOnSoldierTap();
    /// Tells the player why a tap on nothing useful did nothing.
    void answerStrayTap();

    InputLatch<std::int64_t> checkTile, checkUnit, checkUIUnit, checkSol, checkSkill;
    InputLatch<Point> checkPos;

private:
    bool takesUnitTap() const;
    void tap(Vec2 canvas);

    battle& scene_;
    Node& fieldObj_;
    bool strayTap_ = false;
};

}  // namespace sixfold::battle
