#pragma once

#include "scenes/common/speech_bubble.h"

namespace sixfold::unit {

class UnitScene;

/// The lines with which a hero answers what has been done.
namespace LINE {
constexpr int NONE = -1, PROMOTED = 8, REINFORCED = 9, HEALED = 10, MADE_MAIN = 11, GIFT = 12,
              FAVOURITE_GIFT = 13, WEDDING = 14;
}

/// The speech bubble of the chosen hero. It takes the place of the skin row while it shows, and its time
/// only runs while nothing is open over the detail.
class HeroTalk {
public:
    explicit HeroTalk(UnitScene& scene);

    /// Closes the bubble instead for LINE::NONE, without a hero, or in a skin that is only tried on.
    void setTalk(int talkNum, float talkTime);
    /// A line about something that has just been done for the hero.
    void remark(int talkNum) { setTalk(talkNum, 10); }
    void close();
    bool speaking() const { return bubble_.pending(); }

private:
    void updateTalk();
    void clickBtnDetailHeroTalk();

    UnitScene& scene_;
    SpeechBubble bubble_;
    Node& skinRow_;
};

}  // namespace sixfold::unit
