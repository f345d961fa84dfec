/*
 * Ties the action names in a layout to code: bind() fills the map, checkActions() looks for names
 * without an entry, and act() runs the entry of a clicked node.
 */
#include "engine/scene.h"

#include <stdexcept>

namespace sixfold {

void Scene::bind(const std::string& action, std::function<void(Node&)> handler) {
    handlers_[action] = std::move(handler);
}

void Scene::bind(const std::string& action, std::function<void()> handler) {
    handlers_[action] = [handler = std::move(handler)](Node&) { handler(); };
}

void Scene::translate() {
    layout_.root->translate();
    layout_.templates->translate();
}

void Scene::checkActions() {
    const auto check = [this](const Node& node) {
        const std::string& action = node.touch.action;
        if (action.empty() || handlers_.contains(action)) return;
        throw std::runtime_error("\"" + node.path() + "\" names the unknown handler \"" + action + "\"");
    };
    layout_.root->forEach(check);
    // Templates count too, because spawn() copies them into the scene later.
    layout_.templates->forEach(check);
}

void Scene::act(Node& button) {
    // Runs a copy, so a handler may bind its own action again without destroying itself.
    const auto handler = handlers_.at(button.touch.action);
    handler(button);
}

}  // namespace sixfold
