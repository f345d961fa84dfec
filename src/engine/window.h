#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"

struct SDL_Renderer;
struct SDL_Window;

namespace sixfold {

class DrawList;
class Engine;
class Painter;

/// Shows an engine's live scene and feeds it the player's input. An offscreen window draws the same
/// picture without a display.
class Window {
public:
    enum class Kind { OnDesktop, Offscreen };

    /// Throws when no such window can be had.
    Window(Engine& engine, const std::string& title, Kind kind);
    ~Window();

    /// Hands waiting events to the engine. False once the player has closed the window.
    bool pollEvents();
    bool minimised() const;

    /// Paints the live scene and shows it.
    void draw() { present(paint()); }
    const DrawList& paint();
    void present(const DrawList& frame);
    /// Waits until the graphics driver has drawn all it was given.
    void finish();
    /// Throws when the file cannot be written.
    void saveShot(const std::string& pngFile);
    /// What the textures of lately drawn pictures take.
    std::size_t textureBytes() const;

private:
    void submit(const DrawList& frame);
    void followFocus();

    Engine& engine_;
    std::shared_ptr<void> video_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
    std::unique_ptr<Painter> painter_;
};

}  // namespace sixfold
