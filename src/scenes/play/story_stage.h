#pragma once

#include "engine/scene.h"
#include "scenes/play/story_line.h"

namespace sixfold::talk {

/// Shows one story line at a time: backdrop, speaker, text, choices, and the timed opening texts and fades.
class StoryStage {
public:
    explicit StoryStage(Scene& scene);

    void show(const StoryLine& line, const std::string& myName);

    /// Runs the timed line, if any. True in the frame in which its time is up.
    bool update(float seconds);
    bool timerRuns() const { return bActive_; }
    void stopTimer() { bActive_ = false; }

private:
    void showSpeaker(const StoryLine& line, const std::string& myName);
    void showPanels(const StoryLine& line);
    void showChoices(const StoryLine& line);
    void startTimer(float from, float until);
    void showTime();

    Scene& scene_;
    Node& panelTalk_;
    Node& panelOpening_;
    Node& panelFade_;

    StoryLine::Kind kind_ = StoryLine::Kind::Plain;
    /// A timed line is at its fullest when this passes 0.
    float fTimer_ = 0;
    float endsAt_ = 0;
    bool bActive_ = false;
};

}  // namespace sixfold::talk
