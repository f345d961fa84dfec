/*
 * Wraps an SDL window and renderer around an engine. Each pollEvents() first takes over the
 * current output size, then matches SDL's text input to the focused field, and last translates
 * waiting events into the engine's pixel coordinates. Drawing goes the other way: the painter
 * turns the scene into a draw list, submit() puts it on a cleared target and present() shows it.
 */
#include "engine/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/render/painter.h"

namespace sixfold {
namespace {

using Event = InputEvent::Kind;

// Mouse input carries this id where touches carry SDL's finger id, so both travel as the same kind
// of event.
constexpr std::int64_t kMouseFinger = -1;

// Reads SDL's last error, so call it before another SDL call can replace that text.
std::runtime_error sdlFault(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The hints have to be set before the video subsystem starts, since SDL reads the driver choice at
// that moment.
std::shared_ptr<void> startVideo(Window::Kind kind) {
    // Left to itself SDL falls back to drawing nowhere, which would look like a hang.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kind == Window::Kind::Offscreen ? "offscreen" : "x11,wayland");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Otherwise SDL would also report each touch as a mouse event, and one tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also counts as a press in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (kind == Window::Kind::Offscreen) {
        // Leaves SIGINT and SIGTERM to the process, where SDL would turn them into a quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw sdlFault("There is no display to open a window on; sixfold-drive plays without one");
    }
    // A shared_ptr made with a deleter runs it even for a null pointer, which a unique_ptr would
    // not. The empty pointer thus serves as a guard that shuts the subsystem down.
    return {nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_VIDEO); }};
}

// Handles editing keys and the shortcuts Ctrl+A and Ctrl+V. Other keys give nothing here, because
// typed characters come as SDL_TEXTINPUT.
std::optional<InputEvent> keyEvent(const SDL_Keysym& key) {
    const auto edit = [](EditKey which) { return InputEvent{.kind = Event::Key, .key = which}; };
    const bool control = (key.mod & KMOD_CTRL) != 0;
    switch (key.sym) {
        case SDLK_BACKSPACE: return edit(EditKey::Backspace);
        case SDLK_DELETE: return edit(EditKey::Delete);
        case SDLK_LEFT: return edit(EditKey::Left);
        case SDLK_RIGHT: return edit(EditKey::Right);
        case SDLK_HOME: return edit(EditKey::Home);
        case SDLK_END: return edit(EditKey::End);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return edit(EditKey::Enter);
        default: break;
    }
    if (control && key.sym == SDLK_a) return edit(EditKey::SelectAll);
    if (!control || key.sym != SDLK_v) return std::nullopt;
    // The caller owns the clipboard text and must release it with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
    return InputEvent{.kind = Event::Text, .text = pasted ? pasted.get() : ""};
}

/// `density` is the pixels to one of the window's points, `pixels` its size.
std::optional<InputEvent> translate(const SDL_Event& event, float density, Vec2 pixels) {
    // The mouse is measured in window points and a touch as a fraction of the window. If 1280
    // points span 2560 pixels, density is 2: a mouse x of 100 becomes 200, and a touch x of 0.25
    // becomes 640.
    const auto mouse = [&](Event kind, int x, int y) {
        return InputEvent{kind, Vec2(x, y) * density, kMouseFinger};
    };
    const auto finger = [&](Event kind) {
        return InputEvent{kind, Vec2{event.tfinger.x, event.tfinger.y} * pixels, event.tfinger.fingerId};
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            return mouse(event.type == SDL_MOUSEBUTTONUP ? Event::Up : Event::Down, event.button.x,
                         event.button.y);
        case SDL_MOUSEMOTION: return mouse(Event::Move, event.motion.x, event.motion.y);
        case SDL_MOUSEWHEEL:
            return InputEvent{Event::Wheel, Vec2(event.wheel.mouseX, event.wheel.mouseY) * density,
                              kMouseFinger, event.wheel.preciseY};
        case SDL_FINGERDOWN: return finger(Event::Down);
        case SDL_FINGERMOTION: return finger(Event::Move);
        case SDL_FINGERUP: return finger(Event::Up);
        case SDL_TEXTINPUT: return InputEvent{.kind = Event::Text, .text = event.text.text};
        case SDL_TEXTEDITING: return InputEvent{.kind = Event::Composing, .text = event.edit.text};
        case SDL_KEYDOWN: return keyEvent(event.key.keysym);
        case SDL_KEYUP:
            // Back acts on release, so holding the key down does not repeat it.
            if (event.key.keysym.sym != SDLK_ESCAPE && event.key.keysym.sym != SDLK_AC_BACK) break;
            return InputEvent{Event::Back};
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_RESTORED) break;
            return InputEvent{Event::Resume};
        default: break;
    }
    return std::nullopt;
}

float densityOf(SDL_Window* window, const Screen& screen) {
    int points = 1;
    SDL_GetWindowSize(window, &points, nullptr);
    // At least one point is assumed, which keeps the division from meeting zero.
    return screen.pixels.x / static_cast<float>(std::max(points, 1));
}

}  // namespace

// The members are destroyed in reverse order of declaration: painter, renderer, window, then the
// video subsystem. Each needs the ones before it, so keep that order in the header.
Window::Window(Engine& engine, const std::string& title, Kind kind)
    : engine_(engine),
      video_(startVideo(kind)),
      window_(nullptr, SDL_DestroyWindow),
      renderer_(nullptr, SDL_DestroyRenderer) {
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(engine.screen.pixels.x),
                                   static_cast<int>(engine.screen.pixels.y),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    // Without a window the renderer stays null too, so the one check below covers both failures.
    // The window is still hidden then and never flashes up.
    if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) throw sdlFault("The window cannot be opened");
    SDL_SetWindowMinimumSize(window_.get(), 320, 180);
    SDL_ShowWindow(window_.get());
    painter_ = std::make_unique<Painter>(renderer_.get(), engine.fonts);
}

// Defined here because the header only declares Painter, and unique_ptr needs the full type to
// delete it.
Window::~Window() = default;

bool Window::pollEvents() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    // An empty output keeps the last good size, so the scale factors never drop to zero.
    if (width > 0 && height > 0) engine_.screen.pixels = Vec2(width, height);
    followFocus();

    const float density = densityOf(window_.get(), engine_.screen);
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) return false;
        if (auto input = translate(event, density, engine_.screen.pixels))
            engine_.input.post(std::move(*input));
    }
    return true;
}

void Window::followFocus() {
    const Node* field = engine_.input.focused();
    // Nothing to do while SDL's text input is already on for a focused field, or off without one.
    if ((field != nullptr) == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (!field) return SDL_StopTextInput();

    // The input method puts its candidates beside this rectangle.
    const Rect area = engine_.screen.canvasToPixels()(field->canvasRect());
    // SDL wants this rectangle in window points, so the density is divided out again.
    const auto points = [&](float x) {
        return static_cast<int>(x / densityOf(window_.get(), engine_.screen));
    };
    const SDL_Rect place{points(area.min.x), points(area.min.y), points(area.size().x),
                         points(area.size().y)};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

bool Window::minimised() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

std::size_t Window::textureBytes() const {
    return painter_->textureBytes();
}

const DrawList& Window::paint() {
    return painter_->paint(engine_.scene().root(), engine_.screen, engine_.clock.realTime);
}

void Window::submit(const DrawList& frame) {
    SDL_SetRenderDrawColor(renderer_.get(), 0x0B, 0x0F, 0x1E, 0xFF);
    SDL_RenderClear(renderer_.get());
    frame.submit(renderer_.get());
}

void Window::present(const DrawList& frame) {
    submit(frame);
    SDL_RenderPresent(renderer_.get());
}

// Reading back a single pixel is enough: the driver must complete the drawing before it can
// answer. The value itself is not used.
void Window::finish() {
    const SDL_Rect corner{0, 0, 1, 1};
    std::uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer_.get(), &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

// Reads the picture before any present, since the contents of the back buffer are undefined
// afterwards. The surface has the format asked of the renderer, so the pixels go straight into it.
void Window::saveShot(const std::string& pngFile) {
    submit(paint());
    const Vec2 size = engine_.screen.pixels;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                       SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    if (!shot ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) !=
            0 ||
        IMG_SavePNG(shot.get(), pngFile.c_str()) != 0) {
        throw sdlFault(pngFile);
    }
}

}  // namespace sixfold
