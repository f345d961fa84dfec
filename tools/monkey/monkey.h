#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tools/drive/session.h"

namespace sixfold::monkey {

/// Something wrong that the monkey came upon, with where it stood and what it had just done.
struct Finding {
    /// Unbuilt: a way into a scene that this build does not have yet. It is told, but is no fault.
    enum class Kind { Crash, Missing, Stuck, Unbuilt };

    Kind kind;
    std::string what;
    std::string scene;
    int state = 0;
    std::int64_t frame = 0;
    std::vector<std::string> lastInputs;
};

const char* nameOf(Finding::Kind kind);
std::string describe(const Finding& finding);

/// Plays a game at random, as a child would: it taps what can be tapped and some empty places besides,
/// drags, types, pinches, presses back and resume, and now and then jumps to another scene. After every
/// input it looks for what was asked for and not there, and for a screen that no input changes any more.
/// The same seed plays the same way, as long as the server answers in the same order.
class Monkey {
public:
    struct Rules {
        /// A screen that no input has changed for this long, while nothing was awaited, is stuck.
        float stuckSeconds = 60;
        /// Out of a thousand inputs, how many jump straight to another scene.
        int jumpsPerMille = 10;
        /// Draws every that many frames on an offscreen window; never when 0.
        int drawEvery = 0;
    };

    /// Of the inputs lately given, this many are kept for a finding.
    static constexpr std::size_t kRemembered = 12;

    Monkey(drive::Session& session, std::uint64_t seed, Rules rules);

    /// Joins an account and goes to the lobby.
    void start();
    /// One input and the frames after it.
    void act();

    const std::vector<Finding>& findings() const { return findings_; }
    /// The findings that are faults.
    std::size_t faults() const;
    const std::deque<std::string>& lastInputs() const { return lastInputs_; }
    /// How often the live scene has been replaced.
    int sceneChanges() const { return sceneChanges_; }
    /// The frames that each scene has been live.
    const std::map<std::string, std::int64_t>& framesByScene() const { return framesByScene_; }
    /// The states in which each scene has been.
    const std::map<std::string, std::set<int>>& statesByScene() const { return statesByScene_; }

private:
    std::vector<Node*> tappableNodes() const;
    bool screenIsQuiet() const;
    std::vector<Node*> shownFields() const;
    Vec2 randomPixel();
    Vec2 pixelOf(const Node& node) const;

    void tapSomething();
    void tapAnywhere();
    void drag();
    void type();
    void pinch();
    void turnWheel();
    void resize();
    void jump();
    void tap(Vec2 pixel);

    void send(InputEvent event);
    void step(int frames);
    void note(std::string input);
    void report(Finding::Kind kind, std::string what);
    void look();
    void watchForStuck();
    std::size_t screenPrint() const;

    drive::Session& session_;
    Rules rules_;
    std::mt19937_64 dice_;
    std::vector<std::string> scenes_;
    std::string account_;
    std::vector<Finding> findings_;
    std::deque<std::string> lastInputs_;

    /// What has been found missing so far, by kind.
    std::map<std::string, std::set<std::string>> missing_;

    const void* liveScene_ = nullptr;
    int sceneChanges_ = 0;
    std::map<std::string, std::int64_t> framesByScene_;
    std::map<std::string, std::set<int>> statesByScene_;
    std::set<std::string> unbuilt_;

    std::size_t lastPrint_ = 0;
    int unchangedFrames_ = 0;
    bool stuckReported_ = false;
};

}  // namespace sixfold::monkey
