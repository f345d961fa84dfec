#pragma once

#include "engine/node.h"

namespace sixfold {

class Random;
class sceneScp;

/// A character's bubble, which shows one line for a while. Its layout piece is <speech-bubble name="Talk"/>
/// of common/speech; move or turn its "Tail" to point at the speaker. The owner calls updateTalk() in the
/// frames in which the line's time should run.
class SpeechBubble {
public:
    SpeechBubble(const sceneScp& scene, Node& bubble) : scene_(scene), bubble_(bubble) {}

    /// Shows the text `textId`, with the player's name filled in, as line number `line`. An empty text shows
    /// nothing and is pending for half the time.
    void setTalk(int line, int textId, float seconds);
    void close();
    void updateTalk(float frameTime);

    /// While this holds, a tap on the speaker closes the bubble instead of starting a line.
    bool pending() const { return talkTimer_ > 0; }
    bool shown() const { return bubble_.shown(); }
    /// The line set last, also after it has closed; -1 before the first.
    int nowTalk() const { return nowTalk_; }
    /// The seconds of updateTalk() since the last line ended.
    float idleTimer() const { return idleTimer_; }

private:
    const sceneScp& scene_;
    Node& bubble_;
    int nowTalk_ = -1;
    float talkTimer_ = 0;
    float idleTimer_ = 0;
};

/// The text id of one of the lines that a hero speaks in an outfit.
int heroLineId(int skin, int line);

/// What decides which lines a tapped hero may speak.
struct HeroMood {
    int affection = 0;
    int maxAffection = 10000;
    bool married = false;
    bool hurt = false;
};

/// Draws one of the lines 0 to 6 that fit, never `lastLine` again.
int drawHeroLine(Random& random, const HeroMood& mood, int lastLine);

}  // namespace sixfold
