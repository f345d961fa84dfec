/*
 * Draws a story line on the talk, opening and fade panels and runs the clock of those that pass by
 * themselves. show sets up everything for a line and starts the clock where one is needed; update
 * then moves it on each frame and reports once when it runs out. kind_ carries the line's kind
 * from show to the later frames.
 */
#include "scenes/play/story_stage.h"

#include "core/text_format.h"

namespace sixfold::talk {
namespace {

using Kind = StoryLine::Kind;

constexpr const char* kBackgrounds = "02_image/060_main_back/";
constexpr float kClear = 0, kFull = 255;

// The clamp has to come before the cast, because showTime's formula for opening texts leaves the
// range: 375 at its fullest and -7.5 at three seconds from it.
Color whiteWithAlpha(float alpha) {
    return {.a = static_cast<std::uint8_t>(std::clamp(std::nearbyint(alpha), 0.F, 255.F))};
}

}  // namespace

StoryStage::StoryStage(Scene& scene)
    : scene_(scene),
      panelTalk_(scene["panelTalk"]),
      panelOpening_(scene["panelOpening"]),
      panelFade_(scene["panelFade"]) {}

void StoryStage::show(const StoryLine& line, const std::string& myName) {
    showSpeaker(line, myName);
    scene_["nightEffect"].show(line.atNight());
    kind_ = line.kind();
    // An unknown code changes only speaker and night effect. The panels stay as the former line
    // left them, and update does nothing while this kind is set.
    if (kind_ == Kind::Unknown) return;

    showPanels(line);
    // Ends the former line's clock, which could otherwise run out during this line and report its
    // end too early.
    stopTimer();
    if (line.isChoice()) showChoices(line);
    if (kind_ == Kind::OpeningText) {
        panelOpening_["oText"].setColor(whiteWithAlpha(kClear));
        startTimer(-3, 3);
    }
    if (line.isFade()) {
        panelFade_.setImage(kBackgrounds + line.fadePicture())["Box"].hide()["fText"].setText(line.text);
        // A fade-in starts full, but its first step makes it clear.
        panelFade_.setColor(whiteWithAlpha(kind_ == Kind::FadeInOut ? kClear : kFull));
        // The sign of the time gives the direction: FadeIn runs from -2 to 0 and becomes opaque,
        // FadeOut from 0 to 2 and clears, FadeInOut from -2 to 2 does both.
        startTimer(kind_ == Kind::FadeOut ? 0 : -2, kind_ == Kind::FadeIn ? 0 : 2);
    }
}

void StoryStage::showSpeaker(const StoryLine& line, const std::string& myName) {
    panelTalk_["tImageBack"].setImage(kBackgrounds + line.background);
    Node& portrait = panelTalk_["Stage/tImageCha"].show(line.character != StoryLine::kNone);
    // A hidden portrait carries "-1", which names no picture, so none is set.
    if (portrait.shown()) portrait.setImage("02_image/011_hero_1/" + line.character);

    Node& nameBox = panelTalk_["Front/NameBox"].show(line.name != StoryLine::kNone);
    nameBox["tTextName"].setText(line.name == "{0}" ? myName : line.name);
    // Side "0" puts the portrait at x -400 and the name at 630; side "1" swaps the signs and
    // mirrors the portrait. Any other value keeps the former placement.
    if (line.side == "0" || line.side == "1") {
        const float towardsRight = line.side == "0" ? -1 : 1;
        portrait.setPosition({400 * towardsRight, -200}).setScale({-towardsRight, 1});
        nameBox.setPosition({-630 * towardsRight, -310});
    }
    panelTalk_["Front/Box/tTextTalk"].show(!line.text.empty()).setText(formatText(line.text, myName));
}

void StoryStage::showPanels(const StoryLine& line) {
    panelTalk_.show(kind_ == Kind::Plain || kind_ == Kind::Question || line.keepsTalk());
    panelTalk_["Front/Box/Next"].show(kind_ == Kind::Plain);
    panelOpening_.show(kind_ == Kind::OpeningText || kind_ == Kind::OpeningChoice);
    // Emptied for an opening choice, so that the former opening text doesn't stand behind the
    // answers.
    panelOpening_["oText"].setText(kind_ == Kind::OpeningText ? line.text : "");
    panelFade_.show(line.isFade());
    scene_["panelQuestion"].show(line.isChoice());
    scene_["panelName"].show(kind_ == Kind::Name);
}

void StoryStage::showChoices(const StoryLine& line) {
    const bool overTalk = kind_ == Kind::Question;
    scene_["panelQuestion/BtnQ1"].setPosition({0, overTalk ? 200 : 130})["Text"].setText(line.choice1);
    scene_["panelQuestion/BtnQ2"].setPosition({0, overTalk ? -60 : -130})["Text"].setText(line.choice2);
}

void StoryStage::startTimer(float from, float until) {
    fTimer_ = from;
    endsAt_ = until;
    bActive_ = true;
}

bool StoryStage::update(float seconds) {
    if (!bActive_ || kind_ == Kind::Unknown) return false;
    fTimer_ += seconds;
    showTime();
    if (fTimer_ < endsAt_) return false;
    fTimer_ = endsAt_;
    // Cleared before reporting, so later frames return false until show starts another clock.
    bActive_ = false;
    return true;
}

void StoryStage::showTime() {
    // The last step is shown before the time is held at its end. The products keep this order, in single
    // precision, so that every build rounds the same frames alike.
    const float t = std::abs(fTimer_);
    if (kind_ == Kind::OpeningText) {
        // Full while t is below about 0.94 and gone from about 2.94 on, so the text holds for
        // nearly two seconds in the middle.
        panelOpening_["oText"].setColor(whiteWithAlpha(t * 50.F * -255.F / 100.F + 375.F));
        return;
    }
    // At t = 2 this gives 0, at 1 it gives 127.5 and at 0 it gives 255.
    panelFade_.setColor(whiteWithAlpha(t * 50.F * 255.F / -100.F + 255.F));
    // The text box waits for the fullest moment, so it never appears during a FadeIn or for an
    // empty text.
    panelFade_["Box"].show(kind_ != Kind::FadeIn && fTimer_ >= 0 && !panelFade_["Box/fText"].text().empty());
}

}  // namespace sixfold::talk
