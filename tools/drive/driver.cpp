/*
 * Plays the game from text commands, one a line, and answers each with a line of JSON. run() looks
 * up the first word and hands the rest of the line to the matching method, which acts on the
 * session and either returns what it has to tell or throws. run() turns the throw into a failed
 * answer, so runAll() and the commands that run others need only look at answers. Touches go
 * through send(), which steps a frame for each event. The pressed position and the text overflows
 * seen so far last from one command to the next.
 */
#include "tools/drive/driver.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/scene/scene_scp.h"
#include "engine/text/label.h"
#include "engine/ui/picking.h"
#include "engine/ui/scroll_view.h"
#include "server/refusal.h"
#include "tools/drive/inspection.h"

namespace sixfold::drive {
namespace {

using Json = Driver::Json;
using Kind = InputEvent::Kind;

constexpr int kDefaultPatience = 1800;
constexpr std::string_view kBlanks = " \t\r";

// The complaint is put together before the check, so whatever its expression calls runs even when
// all is well.
void require(bool holds, const std::string& complaint) {
    if (!holds) throw std::runtime_error(complaint);
}

// Without indentation the dump stays on one line, which include() relies on when it picks out the
// last answer. Broken UTF-8 is replaced, as dump would otherwise throw.
std::string oneLine(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

/// The rest of a command line, read word by word.
class Driver::Words {
public:
    // Trailing blanks go first, so text() returns none. For a line of blanks the search gives
    // npos, and npos + 1 is 0, which leaves an empty line.
    explicit Words(std::string_view line) : rest_(line.substr(0, line.find_last_not_of(kBlanks) + 1)) {
        skipBlanks();
    }

    // A # starts a comment only where a word would start; "a#b" is one word. text() does not look
    // for it, so `type field #1` types "#1".
    bool done() const { return rest_.empty() || rest_.front() == '#'; }
    std::string text() { return std::string(std::exchange(rest_, {})); }

    std::string word() {
        require(!done(), "the command needs more arguments");
        std::string word(rest_.substr(0, rest_.find_first_of(kBlanks)));
        rest_.remove_prefix(word.size());
        skipBlanks();
        return word;
    }

    int number() {
        const std::string digits = word();
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops at the first character that does not fit, so for "12x" `end` points at
        // the x. Only at the string's closing null was the whole word a number.
        require(error == std::errc() && *end == '\0', "\"" + digits + "\" is not a whole number");
        return value;
    }

private:
    // If only blanks are left the search gives npos, and the minimum cuts that down to the length
    // of the rest.
    void skipBlanks() { rest_.remove_prefix(std::min(rest_.size(), rest_.find_first_not_of(kBlanks))); }

    std::string_view rest_;
};

Json Driver::run(std::string_view line) {
    static const std::map<std::string, Json (Driver::*)(Words&)> kCommands{
        {"frames", &Driver::frames},   {"wait", &Driver::wait},       {"tap", &Driver::tap},
        {"press", &Driver::press},     {"move", &Driver::move},       {"release", &Driver::release},
        {"pinch", &Driver::pinch},     {"type", &Driver::type},       {"back", &Driver::back},
        {"resume", &Driver::resume},   {"reveal", &Driver::reveal},   {"expect", &Driver::expect},
        {"state", &Driver::state},     {"dump", &Driver::dump},       {"shot", &Driver::shot},
        {"missing", &Driver::missing}, {"service", &Driver::service}, {"signup", &Driver::signup},
        {"open", &Driver::open},       {"include", &Driver::include}, {"give", &Driver::give},
        {"repeat", &Driver::repeat},   {"skip", &Driver::skip},       {"injure", &Driver::injure},
        {"win", &Driver::win}};

    Words words(line);
    if (words.done()) return nullptr;
    try {
        const std::string name = words.word();
        const auto command = kCommands.find(name);
        require(command != kCommands.end(), "unknown command \"" + name + "\"");
        Json answer = (this->*command->second)(words);
        // Done after every command that succeeds, so an overflow is remembered even if its scene
        // is gone when `missing` or `expect complete` asks.
        noteOverflows(session_.scene().root(), session_.engine().fonts, overflows_);
        // Commands with nothing to tell return null, which becomes an object here. A null from
        // run() therefore means that the line held no command.
        answer["ok"] = true;
        return answer;
    } catch (const std::exception& error) {
        return {{"ok", false}, {"error", error.what()}};
    } catch (const server::Refusal& refusal) {
        // What the driver changes on its own server directly is turned down this way, not by a reply.
        return {{"ok", false}, {"error", "the server refused with text " + std::to_string(refusal.text)}};
    }
}

bool Driver::runAll(std::istream& commands, std::ostream& answers, bool stopAtFailure) {
    bool allWell = true;
    int number = 0;
    for (std::string line; (allWell || !stopAtFailure) && std::getline(commands, line);) {
        // Blank lines and comments count too, so the number matches the line in the script.
        ++number;
        Json answer = run(line);
        if (answer.is_null()) continue;
        if (!answer["ok"]) {
            allWell = false;
            answer["line"] = number;
        }
        // Flushed after each answer, so that whoever sends the commands can wait for it.
        answers << oneLine(answer) << std::endl;
    }
    return allWell;
}

Node& Driver::nodeAt(std::string_view path) const {
    Node* node = findNode(session_.scene().root(), path);
    require(node != nullptr, "no node \"" + std::string(path) + "\" in " + session_.engine().sceneName());
    return *node;
}

void Driver::send(InputEvent event) {
    session_.engine().input.post(std::move(event));
    session_.step();
}

Json Driver::frames(Words& words) {
    for (int left = words.number(); left > 0; --left) session_.step();
    return {};
}

// Reads its arguments now and not when the check runs, so that wait() finds the optional number of
// frames next on the line.
std::function<bool()> Driver::condition(Words& words) {
    const std::string kind = words.word();
    if (kind == "idle") return [this] { return session_.idle(); };
    if (kind == "scene") return [this, name = words.word()] { return session_.engine().sceneName() == name; };
    if (kind == "state") return [this, value = words.number()] { return session_.scene().nowState == value; };
    require(kind == "shown" || kind == "hidden", "unknown condition \"" + kind + "\"");
    return [this, path = words.word(), wanted = kind == "shown"] {
        // Looked up anew at each check, since the node may come or go meanwhile. A node that does
        // not exist counts as hidden.
        const Node* node = findNode(session_.scene().root(), path);
        return (node && node->visible()) == wanted;
    };
}

Json Driver::wait(Words& words) {
    const auto holds = condition(words);
    const int patience = words.done() ? kDefaultPatience : words.number();
    const bool held = session_.stepUntil(holds, patience);
    // `words` may be used up by now, but state() does not read it.
    require(held, "not within " + std::to_string(patience) + " frames; now " + oneLine(state(words)));
    return {};
}

Json Driver::tap(Words& words) {
    press(words);
    return release(words);
}

Json Driver::press(Words& words) {
    const std::string path = words.word();
    const Node& node = nodeAt(path);
    const std::string obstacle = obstacleTo(session_.scene().root(), node);
    // An empty obstacle means that a touch would reach the node, so a script cannot press what a
    // player could not.
    require(obstacle.empty(), "\"" + path + "\" " + obstacle);
    const Vec2 pixel = session_.engine().screen.canvasToPixels()(touchPoint(node).value_or(Vec2{0}));
    pointer_ = pixel;
    send({Kind::Down, pixel});
    return {};
}

Json Driver::move(Words& words) {
    if (!pointer_) throw std::runtime_error("nothing is pressed");
    // Braces evaluate from left to right, so the first number is x. Canvas y points the other way
    // from pixel y: at 2 pixels a unit, `move 10 20` adds 20 to x and takes 40 from y.
    const Vec2 way{words.number(), words.number()};
    *pointer_ += session_.engine().screen.pixelsPerCanvasUnit() * Vec2{way.x, -way.y};
    send({Kind::Move, *pointer_});
    // The finger comes to rest, so that a release does not flick.
    session_.step();
    return {};
}

Json Driver::release(Words&) {
    if (!pointer_) throw std::runtime_error("nothing is pressed");
    send({Kind::Up, *pointer_});
    pointer_.reset();
    return {};
}

Json Driver::pinch(Words& words) {
    const int pixels = words.number();
    const Vec2 middle = session_.engine().screen.pixels / 2.F;
    // The second finger starts far enough out that the gap does not fall below 100 pixels: `pinch
    // 30` goes from 100 to 130, `pinch -30` from 130 to 100, a pixel a frame.
    const auto otherFinger = [&](int spread) {
        return middle + Vec2(100 + std::max(0, -pixels) + spread, 0);
    };
    send({Kind::Down, middle, 1});
    send({Kind::Down, otherFinger(0), 2});
    for (int i = 1; i <= std::abs(pixels); ++i) send({Kind::Move, otherFinger(pixels < 0 ? -i : i), 2});
    send({Kind::Up, otherFinger(pixels), 2});
    send({Kind::Up, middle, 1});
    return {};
}

Json Driver::type(Words& words) {
    // The tap takes the path off the line and gives the field the focus; what is left is the text.
    // Selecting everything first makes it replace the old content.
    tap(words);
    require(session_.engine().input.focused() != nullptr, "that is not an input field");
    send({.kind = Kind::Key, .key = EditKey::SelectAll});
    send({.kind = Kind::Text, .text = words.text()});
    return {};
}

Json Driver::back(Words&) {
    send({Kind::Back});
    return {};
}

Json Driver::resume(Words&) {
    send({Kind::Resume});
    return {};
}

Json Driver::reveal(Words& words) {
    const Node& node = nodeAt(words.word());
    // Goes all the way up, so that in nested lists each one scrolls, the innermost first.
    for (const Node* above = node.parent(); above; above = above->parent()) {
        if (ScrollView* list = above->asScroll()) list->reveal(node);
    }
    return {};
}

Json Driver::expect(Words& words) {
    const std::string kind = words.word();
    if (kind == "complete") {
        const Json lacking = missing(words);
        // Iterates over the three lists by value; the first that is not empty fails the command
        // with all three in the message.
        for (const Json& list : lacking) require(list.empty(), oneLine(lacking));
    } else if (kind == "state") {
        require(session_.scene().nowState == words.number(), "it is " + oneLine(state(words)));
    } else {
        require(kind == "text", "unknown expectation \"" + kind + "\"");
        const Node& node = nodeAt(words.word());
        require(node.text() == words.text(), "\"" + node.path() + "\" holds \"" + node.text() + "\"");
    }
    return {};
}

Json Driver::state(Words&) {
    const Engine& engine = session_.engine();
    return {{"scene", engine.sceneName()},
            {"nowState", session_.scene().nowState},
            {"beforeState", session_.scene().beforeState},
            {"frame", engine.clock.frame},
            {"timeScale", engine.clock.timeScale},
            {"music", session_.game().music.number()},
            {"openedUrls", session_.device().openedUrls},
            {"quit", session_.device().quitRequested()}};
}

Json Driver::dump(Words& words) {
    Node& root = session_.scene().root();
    return {{"node", describe(root, words.done() ? root : nodeAt(words.word()))}};
}

Json Driver::shot(Words& words) {
    session_.window().saveShot(words.text());
    return {};
}

Json Driver::missing(Words&) {
    return {{"texts", session_.game().texts.missing()},
            {"resources", session_.missingResources()},
            {"overflows", overflows_}};
}

Json Driver::service(Words& words) {
    const std::string name = words.word();
    if (name == "push") {
        session_.push().send({words.text()});
        session_.step();
        return {};
    }
    require(name == "playgames" || name == "facebook", "unknown service \"" + name + "\"");
    const std::string id = words.word();
    if (name == "playgames") {
        session_.playGames().signInNextAs({id, words.text()});
    } else {
        session_.facebook().signInNextAs({id, words.text()});
    }
    return {};
}

Json Driver::signup(Words& words) {
    session_.signUp(words.word());
    return {};
}

Json Driver::open(Words& words) {
    session_.engine().openScene(words.word());
    return {};
}

Json Driver::give(Words& words) {
    static const std::map<std::string, int> kWealth{{"gold", 0}, {"runes", 1}, {"stamina", 90}};
    static const std::map<std::string, int> kThings{
        {"hero", 10}, {"equipment", 20}, {"item", 30}, {"skin", 40}};
    const std::string kind = words.word();
    require(kWealth.contains(kind) || kThings.contains(kind), "unknown gift \"" + kind + "\"");
    const int type = kWealth.contains(kind) ? kWealth.at(kind) : kThings.at(kind);
    // Wealth has no id, so `give gold 500` reads 500 as the amount. `give hero 12` gives one of id
    // 12, and `give item 5 3` three of id 5.
    const int id = kWealth.contains(kind) ? 0 : words.number();
    const int amount = kWealth.contains(kind) || !words.done() ? words.number() : 1;
    // A gift of nothing or less would be given as nothing, and the script would think it went through.
    require(amount > 0, "a gift needs an amount above 0");
    session_.give(type, id, amount);
    return {};
}

Json Driver::injure(Words& words) {
    session_.injure(words.number());
    return {};
}

Json Driver::win(Words& words) {
    session_.recordWin(words.number());
    return {};
}

Json Driver::repeat(Words& words) {
    const int times = words.number();
    // The rest of the line is a whole command, parsed afresh by run() each time. The first failure
    // ends the repetition and is thrown on, so that the outer run() reports it.
    const std::string command = words.text();
    for (int done = 0; done < times; ++done) {
        const Json answer = run(command);
        if (answer.contains("error")) throw std::runtime_error(answer["error"].get<std::string>());
    }
    return {};
}

Json Driver::skip(Words& words) {
    session_.skipServerTime(words.number());
    return {};
}

Json Driver::include(Words& words) {
    // The path is taken from `scriptFolder`, also for an include within an included file.
    const auto file = scriptFolder / words.word();
    std::ifstream commands(file);
    require(commands.good(), "cannot read " + file.string());
    std::ostringstream answers;
    if (runAll(commands, answers, true)) return {};
    const std::string all = answers.str();
    // The run stopped at the failure, so that is the last answer. Searching from size - 2 passes
    // over the closing newline; if there is no other, npos + 1 is 0 and the only line is taken
    // whole.
    const Json failure = Json::parse(all.substr(all.rfind('\n', all.size() - 2) + 1));
    throw std::runtime_error(file.string() + ":" + failure["line"].dump() + ": " +
                             failure["error"].get<std::string>());
}

}  // namespace sixfold::drive
