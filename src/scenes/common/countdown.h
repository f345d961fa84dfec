#pragma once

#include <algorithm>

namespace sixfold {

/// The seconds until something ends on the server: an injury, a skill's training, the shop's goods. It has no
/// layout piece. Make one from the reply's value and tick() it each frame; show seconds() while running() and
/// ENUM_UI::UPDATE after that; ask the server again once it is due().
class Countdown {
public:
    Countdown() = default;
    /// A time already past counts as 0, or each reply would at once be asked for again.
    explicit Countdown(double seconds) : seconds_(std::max(seconds, 0.0)) {}

    /// Goes on from the seconds() of an earlier one, for a time that is kept in a record.
    static Countdown resumed(double seconds) {
        Countdown countdown;
        countdown.seconds_ = std::max(seconds, kReloadMark);
        return countdown;
    }

    void tick(float frameTime) { seconds_ = std::max(seconds_ - frameTime, kReloadMark); }

    double seconds() const { return seconds_; }
    bool running() const { return seconds_ > 1; }
    bool due() const { return seconds_ <= kReloadMark; }

private:
    /// The server's clock gets three seconds to catch up.
    static constexpr double kReloadMark = -3;

    double seconds_ = 0;
};

}  // namespace sixfold
