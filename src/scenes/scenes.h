#pragma once

#include <memory>
#include <span>

namespace sixfold {

class LeavingScene;
struct SceneSetup;

/// A scene's name, which is also its layout's, and how to make its controller.
struct SceneEntry {
    const char* name;
    std::unique_ptr<LeavingScene> (*create)(SceneSetup);
};

std::span<const SceneEntry> allScenes();

}  // namespace sixfold
