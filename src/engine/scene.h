#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/layout/layout.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace sixfold {

/// One screen of a game: the nodes of a layout, the handlers that its buttons name, and the routines that
/// end with it.
class Scene {
public:
    explicit Scene(Layout layout) : layout_(std::move(layout)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene() = default;

    Node& root() const { return *layout_.root; }
    Node& operator[](std::string_view path) const { return root()[path]; }

    /// A template of the layout, and a shown copy of it under `parent`.
    const Node& prototype(std::string_view name) const { return (*layout_.templates)[name]; }
    Node& spawn(std::string_view templateName, Node& parent, std::string name = {}) const {
        return parent.addCopy(prototype(templateName), std::move(name));
    }

    /// Gives `on-click="action"` its handler, which may take the clicked node.
    void bind(const std::string& action, std::function<void(Node&)> handler);
    void bind(const std::string& action, std::function<void()> handler);

    void startRoutine(Routine routine) { routines_.start(std::move(routine)); }

    /// Writes all texts that were set by id again, in the present language.
    void translate();

protected:
    /// Once, when the whole object stands and before its first frame.
    virtual void onCreate() {}
    /// Every frame, after the input.
    virtual void runFrame() = 0;

private:
    friend class Engine;

    /// Throws when a button names a handler that nobody has bound.
    void checkActions();
    void act(Node& button);

    Layout layout_;
    std::map<std::string, std::function<void(Node&)>> handlers_;
    Routines routines_;
};

}  // namespace sixfold
