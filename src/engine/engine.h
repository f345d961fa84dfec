#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/text/fonts.h"
#include "engine/ui/input.h"

namespace sixfold {

/// The time of the running frame.
struct Clock {
    /// A longer hitch is not made up for.
    static constexpr float kLongestFrame = 0.1F;

    float timeScale = 1;
    int targetFrameRate = 30;
    float deltaTime = 0;      ///< game seconds since the last frame
    float realDeltaTime = 0;  ///< the same without the time scale
    double realTime = 0;
    std::int64_t frame = 0;
};

/// Thrown when a scene is asked for that nobody has added.
struct UnknownScene : std::runtime_error {
    explicit UnknownScene(std::string scene)
        : std::runtime_error("there is no scene \"" + scene + "\""), name(std::move(scene)) {}

    std::string name;
};

/// Runs named scenes, one at a time, frame by frame. It draws nothing: a Window does that, when there is one.
class Engine {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>(Layout)>;

    /// `assets` is the folder of the built assets; `textOf` gives the text of an id.
    Engine(const std::filesystem::path& assets, std::function<std::string(int)> textOf);

    /// The scene's layout is the file of its name.
    void addScene(const std::string& name, SceneFactory factory);

    /// Makes a scene live at once. Not from inside a frame.
    void openScene(const std::string& name);
    /// Loads a scene over the next frames, at the end of which it replaces the live one.
    void loadScene(const std::string& name);
    /// From 0 to 1 while a scene loads.
    std::optional<float> loadProgress() const;

    Scene& scene() const { return *scene_; }
    const std::string& sceneName() const { return sceneName_; }
    /// Nodes alive in the live scene, its templates and a scene being loaded.
    std::int64_t liveNodes() const { return context_.liveNodes; }

    void runFrame(float realSeconds);

    Screen screen;
    Clock clock;
    Resources resources;
    Fonts fonts;
    Input input{screen};

private:
    struct Loading {
        std::string name;
        std::int64_t askedInFrame;
        std::optional<Layout> layout;
    };

    const SceneFactory& factoryOf(const std::string& name) const;
    void continueLoading();
    void replaceScene(const std::string& name, Layout layout);

    NodeContext context_;
    LayoutLibrary layouts_;
    std::map<std::string, SceneFactory> factories_;
    std::optional<Loading> loading_;
    std::string sceneName_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace sixfold
