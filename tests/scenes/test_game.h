#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "tools/drive/driver.h"

namespace glm {
inline void PrintTo(const vec2& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ')';
}
inline void PrintTo(const vec3& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
}  // namespace glm

namespace sixfold {

/// Where the children of `row` stand inside it, then where the row stands.
std::vector<Vec2> placesOf(const Node& row);

/// A fresh game against its own local server, played by driver commands. Endpoints are named by their
/// number, such as "0400".
///
///     TestGame game("080_inven");
///     game.refuseNext("0801", 91158);
///     ASSERT_TRUE(game.play("tap panelMain/View/ScrollPanel/Item_*; tap panelMain/BtnUse; wait idle"));
class TestGame : public drive::Session {
public:
    /// In the first scene, with no account.
    explicit TestGame(Options options = {.seed = 1});
    /// Signed up, and idle in that scene.
    explicit TestGame(const char* scene);

    /// Runs commands, one a line or with ";" between them, up to the first that fails.
    [[nodiscard]] testing::AssertionResult play(std::string commands);

    /// A PATH as the driver takes it.
    Node& node(std::string_view path) const;
    int state() const { return scene().nowState; }
    Stores& stores() { return game().stores; }
    /// Whether the one-button pop-up shows that text.
    testing::AssertionResult says(int textId);

    /// The next such request gets this body, this code or a transport error, and never reaches the server.
    void answerNext(const std::string& endpoint, std::string body);
    void refuseNext(const std::string& endpoint, int code);
    void failNext(const std::string& endpoint);
    /// The server's next reply to such a request is changed on its way.
    void editNext(const std::string& endpoint, std::function<void(nlohmann::json&)> edit);

    int timesSent(const std::string& endpoint);
    /// A field of the latest such request, as it stands on the wire; "(absent)" without one.
    std::string sentField(const std::string& endpoint, const std::string& field);

private:
    drive::Driver driver_{*this};
    std::map<std::string, HttpResult> answers_;
    std::map<std::string, std::function<void(nlohmann::json&)>> edits_;
};

}  // namespace sixfold
