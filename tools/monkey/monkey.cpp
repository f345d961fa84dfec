/*
 * Plays a session with random input and keeps what goes wrong as findings. act rolls for one kind
 * of input, notes it for later reports, and hands it to the session, mostly through send, which
 * posts one event and runs one frame. step is where frames run: it catches what they throw, counts
 * scenes and states, then calls look for missing things and watchForStuck for a screen that stays
 * the same. All choices come from the single generator dice_, so adding, removing or reordering a
 * roll changes the whole run for a given seed. start comes before the first act, as it signs up
 * the account that type may enter later.
 */
#include "tools/monkey/monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "core/scene/scene_scp.h"
#include "engine/ui/input_field.h"
#include "scenes/scenes.h"
#include "tools/drive/inspection.h"

namespace sixfold::monkey {
namespace {

using Kind = InputEvent::Kind;

// Turns the seconds of the rules into frames, since unchangedFrames_ counts frames.
constexpr int kFramesPerSecond = 30;
// The scene opened at the start and again after a crash, an unbuilt scene or a stuck screen.
constexpr const char* kRefuge = "040_main";

// Phones and tablets, wide and narrow: 16:9, 20:9 and 4:3.
constexpr Vec2 kScreens[]{{1280, 720}, {1600, 720}, {1024, 768}};

// What a child types: words, digits, nothing, too much, and letters of other scripts.
constexpr const char* kTexts[]{"",
                               "a",
                               "monkey",
                               "12345",
                               "-1",
                               "99999999999",
                               "한글 이름",
                               "名前テスト",
                               "x y z",
                               "<b>&amp;</b>",
                               "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz0123456789"};

void forEachShown(Node& node, const std::function<void(Node&)>& visit) {
    // A hidden node ends the walk for its whole subtree, so a shown child under a hidden parent is
    // not visited.
    if (!node.shown()) return;
    visit(node);
    for (const auto& child : node.children()) forEachShown(*child, visit);
}

std::string joined(const std::set<std::string>& fresh) {
    return fmt::format("{}", fmt::join(fresh, ", "));
}

std::string withoutDigits(std::string text) {
    // Drops ASCII digits only: "12:05" and "12:06" both become ":".
    std::erase_if(text, [](char letter) { return letter >= '0' && letter <= '9'; });
    return text;
}

}  // namespace

const char* nameOf(Finding::Kind kind) {
    switch (kind) {
        case Finding::Kind::Crash: return "crash";
        case Finding::Kind::Missing: return "missing";
        case Finding::Kind::Stuck: return "stuck";
        case Finding::Kind::Unbuilt: return "unbuilt";
    }
    // Reached only by a value that is none of the four kinds.
    return "?";
}

std::string describe(const Finding& finding) {
    return fmt::format("{} in {} state {} at frame {}: {}\n    after: {}", nameOf(finding.kind),
                       finding.scene, finding.state, finding.frame, finding.what,
                       fmt::join(finding.lastInputs, " | "));
}

Monkey::Monkey(drive::Session& session, std::uint64_t seed, Rules rules)
    : session_(session), rules_(rules), dice_(seed) {
    for (const SceneEntry& entry : allScenes()) scenes_.emplace_back(entry.name);
}

void Monkey::start() {
    session_.engine().screen.pixels = kScreens[dice_() % std::size(kScreens)];
    // Kept in a member because type enters it again when the dice pick it.
    account_ = fmt::format("monkey{}", dice_() % 100000);
    session_.signUp(account_);
    note("signup");
    session_.engine().openScene(kRefuge);
}

void Monkey::act() {
    // The roll runs from 0 to 999 and is held against rising limits, so the width of a range is
    // its chance: drag takes 530 to 619, which is 90 in 1000.
    const int roll = static_cast<int>(dice_() % 1000);
    // Without the password at hand the title is a long way round, so it is left more readily.
    const std::string& scene = session_.engine().sceneName();
    // With the default of 10, a jump takes the rolls 820 to 829, and 820 to 849 in these two
    // scenes. On a quiet screen those rolls fall through to plain waiting instead.
    const int jumps = rules_.jumpsPerMille * (scene == "000_logo" || scene == "010_title" ? 3 : 1);
    if (roll < 430) {
        tapSomething();
    } else if (roll < 530) {
        tapAnywhere();
    } else if (roll < 620) {
        drag();
    } else if (roll < 660) {
        turnWheel();
    } else if (roll < 705) {
        type();
    } else if (roll < 740) {
        pinch();
    } else if (roll < 800) {
        note("back");
        send({Kind::Back});
    } else if (roll < 815) {
        note("resume");
        send({Kind::Resume});
    } else if (roll < 820) {
        resize();
    } else if (roll < 820 + jumps && !screenIsQuiet()) {
        jump();
    } else {
        // Waits 5 to 89 frames without any input.
        const int frames = 5 + static_cast<int>(dice_() % 85);
        note(fmt::format("frames {}", frames));
        step(frames);
    }
    step(1 + static_cast<int>(dice_() % 6));
}

std::vector<Node*> Monkey::tappableNodes() const {
    Node& root = session_.scene().root();
    std::vector<Node*> nodes;
    forEachShown(root, [&](Node& node) {
        // A node counts only if it takes hits and nothing is found in its way. The pointers belong
        // to the live scene, so callers take paths and pixels from them before they send anything,
        // as a frame may replace the scene.
        if (node.hittable() && drive::obstacleTo(root, node).empty()) nodes.push_back(&node);
    });
    return nodes;
}

// While the screen stands still the monkey stays, to see whether it can be left.
bool Monkey::screenIsQuiet() const {
    // A quarter of the time that counts as stuck: with 60 seconds, more than 450 unchanged frames,
    // which leaves some 1350 for trying ways out.
    return unchangedFrames_ > rules_.stuckSeconds * kFramesPerSecond / 4;
}

std::vector<Node*> Monkey::shownFields() const {
    std::vector<Node*> fields;
    for (Node* node : tappableNodes()) {
        if (node->asInput()) fields.push_back(node);
    }
    return fields;
}

Vec2 Monkey::randomPixel() {
    const Vec2 pixels = session_.engine().screen.pixels;
    std::uniform_real_distribution<float> across(0, pixels.x), down(0, pixels.y);
    // Rolled in a statement of its own, so that the first roll goes to x and the second to y.
    const float x = across(dice_);
    return {x, down(dice_)};
}

Vec2 Monkey::pixelOf(const Node& node) const {
    // Falls back to the canvas origin when the node has no touch point.
    return session_.engine().screen.canvasToPixels()(drive::touchPoint(node).value_or(Vec2{0}));
}

void Monkey::tapSomething() {
    std::vector<Node*> nodes = tappableNodes();
    // A screen that stands still is tried by its buttons, for a stuck one is one that none of them leaves.
    if (screenIsQuiet() &&
        std::ranges::any_of(nodes, [](const Node* node) { return node->touch.isButton(); }))
        std::erase_if(nodes, [](const Node* node) { return !node->touch.isButton(); });
    // The filter above runs only when at least one button is there, so the list is empty here only
    // if nothing was tappable to begin with.
    if (nodes.empty()) return tapAnywhere();
    const Node& node = *nodes[dice_() % nodes.size()];
    note("tap " + node.path());
    tap(pixelOf(node));
}

void Monkey::tapAnywhere() {
    const Vec2 pixel = randomPixel();
    note(fmt::format("tap at {:.0f},{:.0f}", pixel.x, pixel.y));
    tap(pixel);
}

void Monkey::tap(Vec2 pixel) {
    // Each send runs a frame, so press and release arrive in different frames.
    send({Kind::Down, pixel});
    send({Kind::Up, pixel});
}

void Monkey::drag() {
    const std::vector<Node*> nodes = tappableNodes();
    // Three times in four the drag begins on a node, if there is one.
    const bool onNode = !nodes.empty() && dice_() % 4 != 0;
    Vec2 pixel = onNode ? pixelOf(*nodes[dice_() % nodes.size()]) : randomPixel();
    std::uniform_real_distribution<float> way(-300, 300);
    const float dx = way(dice_);
    const Vec2 stride{dx, way(dice_)};
    // From 0 to 8 moves, one per frame. A stride of 100,-50 in 3 steps ends 300,-150 from the
    // start; with 0 steps it is a press in place, held 10 to 59 frames more in half the cases.
    const int steps = static_cast<int>(dice_() % 9);
    note(fmt::format("drag from {:.0f},{:.0f} by {:.0f},{:.0f} in {} steps", pixel.x, pixel.y,
                     stride.x * steps, stride.y * steps, steps));
    send({Kind::Down, pixel});
    for (int i = 0; i < steps; ++i) {
        pixel += stride;
        send({Kind::Move, pixel});
    }
    // At rest, held a while, or else a flick.
    if (dice_() % 2 == 0) step(steps == 0 ? 10 + static_cast<int>(dice_() % 50) : 2);
    send({Kind::Up, pixel});
}

void Monkey::type() {
    const std::vector<Node*> fields = shownFields();
    if (fields.empty()) return tapSomething();
    const Node& field = *fields[dice_() % fields.size()];
    // Now and then what the account really is, so that the title can be passed again.
    const std::size_t pick = dice_() % (std::size(kTexts) + 2);
    const std::string text = pick == std::size(kTexts)       ? account_
                             : pick == std::size(kTexts) + 1 ? drive::Session::kPassword
                                                             : kTexts[pick];
    note("type " + field.path() + " " + text);
    // The last use of field, since the tap runs frames that may do away with the node.
    tap(pixelOf(field));
    send({.kind = Kind::Key, .key = EditKey::SelectAll});
    // Half the time an input method composes a syllable first, as Korean is typed.
    if (dice_() % 2 == 0) send({.kind = Kind::Composing, .text = "하"});
    send({.kind = Kind::Text, .text = text});
    if (dice_() % 4 == 0) send({.kind = Kind::Key, .key = EditKey::Backspace});
    if (dice_() % 3 == 0) send({.kind = Kind::Key, .key = EditKey::Enter});
}

void Monkey::turnWheel() {
    const std::vector<Node*> nodes = tappableNodes();
    const Vec2 pixel =
        !nodes.empty() && dice_() % 2 == 0 ? pixelOf(*nodes[dice_() % nodes.size()]) : randomPixel();
    // From -3 to 3. The cast comes before the subtraction because the roll is unsigned and would
    // wrap round below zero.
    const float notches = static_cast<float>(static_cast<int>(dice_() % 7) - 3);
    note(fmt::format("wheel {} at {:.0f},{:.0f}", notches, pixel.x, pixel.y));
    session_.engine().input.post({.kind = Kind::Wheel, .pixel = pixel, .notches = notches});
    step(1);
}

void Monkey::resize() {
    // Rolled even if the size then stays as it is, so a run with a window uses up as many rolls
    // here as one without.
    const Vec2 pixels = kScreens[dice_() % std::size(kScreens)];
    note(fmt::format("resize {:.0f}x{:.0f}", pixels.x, pixels.y));
    // An offscreen window keeps the size it was opened at, and a picture must fit the window it is drawn on.
    if (!session_.openedWindow()) session_.engine().screen.pixels = pixels;
    step(1);
}

void Monkey::pinch() {
    // From -80 to 80: positive spreads the fingers, negative closes them, 0 only presses and
    // releases.
    const int pixels = static_cast<int>(dice_() % 161) - 80;
    note(fmt::format("pinch {}", pixels));
    const Vec2 middle = session_.engine().screen.pixels / 2.F;
    const auto otherFinger = [&](int spread) {
        // A closing pinch starts further out, so the fingers never come nearer than 100 pixels:
        // -80 goes from 180 to 100, and 80 from 100 to 180.
        return middle + Vec2(100 + std::max(0, -pixels) + spread, 0);
    };
    send({Kind::Down, middle, 1});
    send({Kind::Down, otherFinger(0), 2});
    // Moves 4 pixels a frame and may stop short of the end, at 77 of 80; the release below carries
    // the full distance.
    for (int i = 1; i <= std::abs(pixels); i += 4) send({Kind::Move, otherFinger(pixels < 0 ? -i : i), 2});
    send({Kind::Up, otherFinger(pixels), 2});
    send({Kind::Up, middle, 1});
}

void Monkey::jump() {
    const std::string& scene = scenes_[dice_() % scenes_.size()];
    note("open " + scene);
    try {
        session_.engine().openScene(scene);
    } catch (const std::exception& error) {
        // Reported before the refuge opens, because report reads scene and state from the session
        // as it stands.
        report(Finding::Kind::Crash, fmt::format("opening {}: {}", scene, error.what()));
        session_.engine().openScene(kRefuge);
    }
    look();
}

void Monkey::send(InputEvent event) {
    session_.engine().input.post(std::move(event));
    step(1);
}

void Monkey::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        try {
            // The try stands inside the loop, so after a throw the remaining frames still run, in
            // the refuge.
            session_.stepPatiently();
            // The test for 0 comes first and keeps the remainder from dividing by zero.
            if (rules_.drawEvery > 0 && session_.engine().clock.frame % rules_.drawEvery == 0)
                session_.window().draw();
        } catch (const UnknownScene& unknown) {
            if (unbuilt_.insert(unknown.name).second) {
                report(Finding::Kind::Unbuilt,
                       fmt::format("a way leads to {}, which is not built in", unknown.name));
            }
            session_.engine().openScene(kRefuge);
        } catch (const std::exception& error) {
            report(Finding::Kind::Crash, error.what());
            // A scene that threw in the middle of a frame cannot be trusted to go on.
            session_.engine().openScene(kRefuge);
        }
        // liveScene_ starts as null, so the first scene seen counts as a change too.
        if (&session_.scene() != liveScene_) {
            liveScene_ = &session_.scene();
            ++sceneChanges_;
        }
        ++framesByScene_[session_.engine().sceneName()];
        statesByScene_[session_.engine().sceneName()].insert(session_.scene().nowState);
    }
    look();
    // Compared once per call and not per frame: step(89) that ends on the same print adds 89 at
    // once. While the session is not idle the count goes back to 0, so waiting is not taken for
    // being stuck.
    const std::size_t print = screenPrint();
    if (!session_.idle() || print != lastPrint_) {
        lastPrint_ = print;
        unchangedFrames_ = 0;
        stuckReported_ = false;
    } else {
        unchangedFrames_ += frames;
    }
    watchForStuck();
}

std::size_t Monkey::faults() const {
    return std::ranges::count_if(
        findings_, [](const Finding& finding) { return finding.kind != Finding::Kind::Unbuilt; });
}

void Monkey::note(std::string input) {
    // Drops the oldest, so the list holds at most kRemembered entries, oldest first. The frame
    // added below is the one before the input is sent.
    if (lastInputs_.size() == kRemembered) lastInputs_.pop_front();
    lastInputs_.push_back(fmt::format("{}@{}", std::move(input), session_.engine().clock.frame));
}

void Monkey::report(Finding::Kind kind, std::string what) {
    findings_.push_back({kind,
                         std::move(what),
                         session_.engine().sceneName(),
                         session_.scene().nowState,
                         session_.engine().clock.frame,
                         {lastInputs_.begin(), lastInputs_.end()}});
}

void Monkey::look() {
    std::set<std::string> texts;
    for (const int id : session_.game().texts.missing()) texts.insert(std::to_string(id));
    const std::set<std::string> resources = session_.missingResources();
    std::set<std::string> overflows;
    drive::noteOverflows(session_.scene().root(), session_.engine().fonts, overflows);
    const std::pair<const char*, const std::set<std::string>&> lists[]{
        {"text", texts}, {"resource", resources}, {"room for", overflows}};
    for (const auto& [what, now] : lists) {
        std::set<std::string>& known = missing_[what];
        std::set<std::string> fresh;
        // Both sides are sorted sets, as set_difference requires. With 3 and 7 known and 3, 7 and
        // 9 missing now, only 9 is reported; what has been reported once stays known for the whole
        // run.
        std::ranges::set_difference(now, known, std::inserter(fresh, fresh.end()));
        if (fresh.empty()) continue;
        report(Finding::Kind::Missing, std::string(what) + " " + joined(fresh));
        known.insert(fresh.begin(), fresh.end());
    }
}

void Monkey::watchForStuck() {
    // With 60 seconds the limit is 1800 frames. The flag holds back further reports until step
    // sees a different print or a session that is not idle.
    if (stuckReported_ || unchangedFrames_ < rules_.stuckSeconds * kFramesPerSecond) return;
    std::vector<std::string> tappable;
    // Gathered before the refuge opens, while the nodes of the stuck scene are still the live
    // ones.
    for (const Node* node : tappableNodes()) tappable.push_back(node->path());
    report(Finding::Kind::Stuck, fmt::format("nothing changed the screen for {} s; tappable: {}",
                                             rules_.stuckSeconds, fmt::join(tappable, ", ")));
    stuckReported_ = true;
    note("open " + std::string(kRefuge));
    session_.engine().openScene(kRefuge);
}

// A digest of what the player can see and read: the shown nodes' names, texts and pictures, and the state.
// Digits are left out, for clocks and counters change by themselves.
std::size_t Monkey::screenPrint() const {
    std::size_t print = std::hash<std::string>()(session_.engine().sceneName());
    const auto mix = [&](std::size_t value) {
        // Each value is mixed into the result so far, so the order of the nodes counts as well as
        // what they hold. Position and size are left out: a node that merely moves does not change
        // the print.
        print ^= value + 0x9e3779b97f4a7c15ULL + (print << 6) + (print >> 2);
    };
    mix(static_cast<std::size_t>(session_.scene().nowState));
    forEachShown(session_.scene().root(), [&](Node& node) {
        mix(std::hash<std::string>()(node.name()));
        if (node.asLabel()) mix(std::hash<std::string>()(withoutDigits(node.text())));
        if (node.look.picture) mix(std::hash<std::string>()(node.look.picture->path));
    });
    return print;
}

}  // namespace sixfold::monkey
