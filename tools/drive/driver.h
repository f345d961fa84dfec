#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "tools/drive/session.h"

namespace sixfold::drive {

/// Carries out the driver's commands on a session and answers each in JSON. docs/driver.md lists them.
class Driver {
public:
    using Json = nlohmann::json;

    explicit Driver(Session& session) : session_(session) {}

    /// {"ok":true,...} or {"ok":false,"error":...}; null for a blank line or a comment.
    Json run(std::string_view line);

    /// Runs line after line and writes each answer to `answers`. False when a command failed; with
    /// `stopAtFailure` that command is the last.
    bool runAll(std::istream& commands, std::ostream& answers, bool stopAtFailure);

    /// The folder in which `include` looks.
    std::filesystem::path scriptFolder = ".";

private:
    class Words;

    Json frames(Words& words);
    Json wait(Words& words);
    Json tap(Words& words);
    Json press(Words& words);
    Json move(Words& words);
    Json release(Words& words);
    Json pinch(Words& words);
    Json type(Words& words);
    Json back(Words& words);
    Json resume(Words& words);
    Json reveal(Words& words);
    Json expect(Words& words);
    Json state(Words& words);
    Json dump(Words& words);
    Json shot(Words& words);
    Json missing(Words& words);
    Json service(Words& words);
    Json signup(Words& words);
    Json open(Words& words);
    Json give(Words& words);
    Json injure(Words& words);
    Json win(Words& words);
    Json repeat(Words& words);
    Json skip(Words& words);
    Json include(Words& words);

    std::function<bool()> condition(Words& words);
    Node& nodeAt(std::string_view path) const;
    void send(InputEvent event);

    Session& session_;
    std::optional<Vec2> pointer_;
    std::set<std::string> overflows_;
};

}  // namespace sixfold::drive
