/*
 * Times a speech bubble and picks what a hero says in it. Of the two timers only one runs at a
 * time: talkTimer_ counts down while a line is pending, and idleTimer_ counts up afterwards.
 */
#include "scenes/common/speech_bubble.h"

#include "core/numbers.h"
#include "core/scene/scene_scp.h"
#include "core/scene/widgets.h"

namespace sixfold {
namespace {

constexpr int kFirstHeroLine = 100'000'000;
constexpr int kFondAffection = 7500;
constexpr float kLineSpacing = 1.5F;

}  // namespace

void SpeechBubble::setTalk(int line, int textId, float seconds) {
    std::string text = scene_.texts.format(textId, scene_.stores.gName);
    nowTalk_ = line;
    idleTimer_ = 0;
    talkTimer_ = text.empty() ? seconds / 2 : seconds;
    if (!text.empty()) setTextLine(bubble_.show()["Text"], std::move(text), kLineSpacing);
}

void SpeechBubble::close() {
    // nowTalk_ is left alone, so the last line can still be excluded from the next draw.
    talkTimer_ = idleTimer_ = 0;
    bubble_.hide()["Text"].setText("");
}

void SpeechBubble::updateTalk(float frameTime) {
    if (!pending()) {
        idleTimer_ += frameTime;
        return;
    }
    talkTimer_ -= frameTime;
    if (!pending()) close();
}

int heroLineId(int skin, int line) {
    return saturate(kFirstHeroLine + std::int64_t{skin} * 100 + line);
}

int drawHeroLine(Random& random, const HeroMood& mood, int lastLine) {
    const bool fond = mood.affection >= kFondAffection;
    const std::array fits{!fond,        true,     true, fond, mood.affection >= mood.maxAffection,
                          mood.married, mood.hurt};
    std::vector<int> lines;
    for (int line = 0; line < std::ssize(fits); ++line) {
        if (fits[line] && line != lastLine) lines.push_back(line);
    }
    return lines[random.range(0, static_cast<int>(lines.size()))];
}

}  // namespace sixfold
