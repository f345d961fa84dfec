/*
 * Keeps one scene live and drives it frame by frame. openScene() swaps scenes at once, while
 * loadScene() only notes the name and lets runFrame() do the work in steps; both end in
 * replaceScene(). A scene has to be added before it is asked for, and one must be live before the
 * first runFrame().
 */
#include "engine/engine.h"

#include <stdexcept>

namespace sixfold {

Engine::Engine(const std::filesystem::path& assets, std::function<std::string(int)> textOf)
    : resources(assets),
      fonts(assets),
      context_{resources, std::move(textOf)},
      layouts_(assets / "layouts") {}

void Engine::addScene(const std::string& name, SceneFactory factory) {
    layouts_.require(name);
    factories_[name] = std::move(factory);
}

const Engine::SceneFactory& Engine::factoryOf(const std::string& name) const {
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) throw UnknownScene(name);
    return factory->second;
}

void Engine::openScene(const std::string& name) {
    // Called only for its exception: an unknown name throws before the load in progress or the
    // live scene is touched.
    factoryOf(name);
    loading_.reset();
    replaceScene(name, layouts_.build(name, context_));
}

void Engine::loadScene(const std::string& name) {
    factoryOf(name);
    // While one scene loads, a request for another is ignored.
    if (!loading_) loading_ = Loading{name, clock.frame};
}

std::optional<float> Engine::loadProgress() const {
    if (!loading_) return std::nullopt;
    // Building the nodes is one half of the work, starting the controller the other.
    return loading_->layout ? 0.5F : 0.F;
}

// A scene asked for in frame 10 gets its nodes in frame 11 and goes live in frame 12.
void Engine::continueLoading() {
    if (!loading_ || loading_->askedInFrame == clock.frame) return;
    if (!loading_->layout) {
        loading_->layout = layouts_.build(loading_->name, context_);
        return;
    }
    const std::string name = loading_->name;
    Layout layout = std::move(*loading_->layout);
    // Cleared before the swap, so that the new scene can itself call loadScene() from onCreate().
    loading_.reset();
    replaceScene(name, std::move(layout));
}

void Engine::replaceScene(const std::string& name, Layout layout) {
    // The old scene is destroyed before the factory runs, so the two controllers never exist side
    // by side.
    scene_.reset();
    layout.root->setSize(screen.canvasSize());
    sceneName_ = name;
    scene_ = factoryOf(name)(std::move(layout));
    scene_->checkActions();
    scene_->onCreate();
}

void Engine::runFrame(float realSeconds) {
    ++clock.frame;
    // A scene that arrives now sets its own time scale, by which its first frame runs.
    continueLoading();
    // A frame of 0.25 seconds counts as 0.1, and a negative one as 0. At a time scale of 2, those
    // 0.1 real seconds become 0.2 game seconds.
    clock.realDeltaTime = std::clamp(realSeconds, 0.F, Clock::kLongestFrame);
    clock.deltaTime = clock.realDeltaTime * clock.timeScale;
    clock.realTime += clock.realDeltaTime;

    Node& root = scene_->root().setSize(screen.canvasSize());
    input.dispatch(root, [this](Node& button) { scene_->act(button); });
    scene_->runFrame();
    scene_->routines_.update(clock.deltaTime);
    root.animate(clock.deltaTime, clock.realDeltaTime);
    root.freeDestroyed();
}

}  // namespace sixfold
