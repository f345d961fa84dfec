/*
 * Runs a whole game session for scene tests. Command text goes through the driver line by line,
 * while two hooks on the session's wire replace or edit traffic. Tests queue answers and edits
 * under an endpoint number, and the first matching request takes its entry out of the map, so the
 * entry must be queued before the commands that send that request. Afterwards the wire's list of
 * sent requests and the scene's nodes show what happened.
 */
#include "tests/scenes/test_game.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/drive/inspection.h"

namespace sixfold {
namespace {

std::string numberOf(const drive::Wiretap::Request& request) {
    return request.endpoint.substr(0, 4);
}

}  // namespace

std::vector<Vec2> placesOf(const Node& row) {
    std::vector<Vec2> places;
    for (const auto& child : row.children()) places.push_back(child->position());
    places.push_back(row.position());
    return places;
}

TestGame::TestGame(Options options) : Session(std::move(options)) {
    wire().intercept = [this](const auto& request) -> std::optional<HttpResult> {
        auto answer = answers_.extract(numberOf(request));
        return answer ? std::optional(answer.mapped()) : std::nullopt;
    };
    // Works on a reply that has already come back. The body must be JSON, since parse throws on
    // anything else.
    wire().alter = [this](const auto& request, HttpResult& result) {
        const auto edit = edits_.extract(numberOf(request));
        if (!edit) return;
        auto reply = nlohmann::json::parse(result.body);
        edit.mapped()(reply);
        result.body = reply.dump();
    };
}

TestGame::TestGame(const char* scene) : TestGame() {
    EXPECT_TRUE(play(std::string("signup tester1; open ") + scene + "; wait idle"));
}

testing::AssertionResult TestGame::play(std::string commands) {
    // No command can carry a literal ";" in its text, because it would be split there. An empty
    // line reaches the driver too, and a null answer counts as success.
    std::ranges::replace(commands, ';', '\n');
    std::istringstream lines(commands);
    for (std::string line; std::getline(lines, line);) {
        const auto answer = driver_.run(line);
        if (!answer.is_null() && !answer["ok"]) {
            return testing::AssertionFailure() << line << ": " << answer["error"].get<std::string>();
        }
    }
    return testing::AssertionSuccess();
}

Node& TestGame::node(std::string_view path) const {
    Node* found = drive::findNode(scene().root(), path);
    return found ? *found : scene()[path];
}

testing::AssertionResult TestGame::says(int textId) {
    const Node& body = node("panelPop1/Body/Text");
    if (!body.visible()) return testing::AssertionFailure() << "no pop-up shows";
    if (body.text() == game().texts.format(textId, stores().gName)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pop-up says: " << body.text();
}

void TestGame::answerNext(const std::string& endpoint, std::string body) {
    // Assignment replaces an entry that is still waiting, so one endpoint holds at most one queued
    // answer.
    answers_[endpoint] = {.body = std::move(body)};
}

void TestGame::refuseNext(const std::string& endpoint, int code) {
    answerNext(endpoint, R"({"code":{"type":)" + std::to_string(code) + "}}");
}

void TestGame::failNext(const std::string& endpoint) {
    answers_[endpoint] = {.error = "connection refused"};
}

void TestGame::editNext(const std::string& endpoint, std::function<void(nlohmann::json&)> edit) {
    edits_[endpoint] = std::move(edit);
}

int TestGame::timesSent(const std::string& endpoint) {
    return static_cast<int>(std::ranges::count(wire().sent, endpoint, numberOf));
}

std::string TestGame::sentField(const std::string& endpoint, const std::string& field) {
    const auto& sent = wire().sent;
    const auto latest = std::ranges::find(sent.rbegin(), sent.rend(), endpoint, numberOf);
    // Wrapping the form in "&" lets whole names match at either end: "a=1&form=2" becomes
    // "&a=1&form=2&", and "&form=" cannot match inside a longer name.
    const std::string form = latest == sent.rend() ? "" : "&" + latest->form + "&";
    const std::size_t name = form.find("&" + field + "=");
    if (name == std::string::npos) return "(absent)";
    // The 2 skips the "&" before the name and the "=" after it.
    const std::size_t value = name + field.size() + 2;
    return form.substr(value, form.find('&', value) - value);
}

}  // namespace sixfold
