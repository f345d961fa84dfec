#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace sixfold {

class InputField;
class Label;
class Node;
class Resources;
class ScrollView;
class Skeleton;
struct Camera;
struct Picture;
struct PointerEvent;
struct Spatial;

/// What the nodes of a tree draw on: pictures and skeletons by path, texts by id.
struct NodeContext {
    Resources& resources;
    std::function<std::string(int)> textOf;
    /// How many nodes made with this context are alive, so that a leak of nodes can be counted.
    mutable std::int64_t liveNodes = 0;
};

/// Where a node stands in its parent. The anchors are fractions of the parent's rectangle; `position`
/// leads from the anchors to the pivot, and `extra` is what the node is larger than the anchors' span.
struct Placement {
    Vec2 anchorMin{0.5F}, anchorMax{0.5F}, pivot{0.5F};
    Vec2 position{0}, extra{0}, scale{1};
    float rotation = 0;  ///< degrees, anticlockwise
};

/// What a node paints in its rectangle, and how.
struct Look {
    enum class Fit { Stretch, Contain, Cover };

    const Picture* picture = nullptr;
    bool filled = false;  ///< a plain rectangle of `color` when there is no picture
    Fit fit = Fit::Stretch;
    Vec2 slice{0};      ///< borders that do not stretch
    Color color;        ///< tints the node's own picture, text or skeleton
    float opacity = 1;  ///< fades the children too
    bool clips = false;
    bool additive = false;

    /// Idle motion on the real clock, for the eye only: degrees a second, share of size, canvas units.
    float spin = 0, pulse = 0, bob = 0;
};

/// How a node takes part in input. One that is solid, a button, a field, a scroll view or has a pointer
/// listener can be hit, and so covers what lies beneath it.
struct Touch {
    bool solid = false;
    bool pressed = false;
    std::string action;  ///< name of the handler that a click calls
    std::function<void(Node&)> onClick;
    std::vector<std::function<void(const PointerEvent&)>> listeners;

    bool isButton() const { return onClick || !action.empty(); }
};

/// Refers to a node that may be destroyed in the meantime, and is null from then on.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(Node& node);

    Node* get() const { return target_ ? *target_ : nullptr; }
    Node* operator->() const { return get(); }
    Node& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<Node*> target_;
};

/// One object of a scene: a named rectangle with children, which may show a picture, a text or a
/// skeleton and may take input. Below a node with a camera, nodes stand in 3D space instead.
/// Later siblings draw on top. Setters return the node, so that they chain.
class Node {
public:
    explicit Node(const NodeContext& context, std::string name = {});
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    // The tree

    const std::string& name() const { return name_; }
    Node& setName(std::string name);
    std::string path() const;
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    bool isWithin(const Node& ancestor) const;

    /// The descendant at "Child/Grandchild", hidden or not. Throws, naming the path, when there is none.
    Node& operator[](std::string_view path) const;
    Node* find(std::string_view path) const;
    /// Calls `visit` for this node and all below it.
    void forEach(const std::function<void(Node&)>& visit);

    Node& addChild(std::string name = {});
    /// Adds a shown copy of `prototype`.
    Node& addCopy(const Node& prototype, std::string name);
    /// Becomes the last child of `parent`, keeping its place on the screen.
    Node& moveTo(Node& parent);
    Node& raiseToTop();

    /// Vanishes from the tree at once. The memory lasts until the frame ends, so a node may be destroyed
    /// from its own handler.
    void destroy();
    Node& destroyChildren();
    /// On the root: frees what was destroyed below it.
    void freeDestroyed() { destroyed_.clear(); }

    // Showing

    Node& show(bool shown = true);
    Node& hide() { return show(false); }
    bool shown() const { return shown_; }
    /// Shown, and so are all its ancestors.
    bool visible() const;

    // Place

    Vec2 position() const { return placement.position; }
    Node& setPosition(Vec2 position);
    Vec2 size() const;
    Node& setSize(Vec2 size);
    Node& setScale(Vec2 scale);
    Node& setRotation(float degrees);
    /// The node's rectangle around its pivot, and the map from there into the parent's.
    Rect rectIn(Vec2 parentSize) const;
    Affine toParent(const Rect& parentRect) const;
    Rect rect() const;
    Affine toCanvas() const;
    Rect canvasRect() const { return toCanvas()(rect()); }
    /// Moves the pivot to a point of the canvas.
    Node& setCanvasPosition(Vec2 point);

    // Content

    /// A picture that does not exist shows nothing; an empty path clears the picture.
    Node& setImage(std::string_view path);
    Node& setImage(std::string_view sheet, int index);
    /// In pixels; zero without a picture.
    Vec2 imageSize() const;
    Node& setColor(Color color);
    Node& setOpacity(float opacity);

    Node& setText(std::string text);
    Node& setTextId(int id);
    Node& setNumber(std::int64_t number) { return setText(std::to_string(number)); }
    const std::string& text() const;
    /// Writes every text below this node that was set by id again, in the present language.
    void translate();

    /// Null, showing nothing, when the skeleton does not exist.
    Skeleton* setSkeleton(std::string_view path);

    Node& onClick(std::function<void(Node&)> handler);
    /// Hears presses, drags and releases that begin on this node or below it.
    Node& onPointer(std::function<void(const PointerEvent&)> listener);
    bool hittable() const;

    // Parts that only some nodes have: `label()` and its kin add the part, `asLabel()` only looks.

    Label& label();
    InputField& input();
    ScrollView& scroll();
    Spatial& spatial();
    Camera& camera();
    Label* asLabel() const { return label_.get(); }
    InputField* asInput() const { return input_.get(); }
    ScrollView* asScroll() const { return scroll_.get(); }
    Spatial* asSpatial() const { return spatial_.get(); }
    Camera* asCamera() const { return camera_.get(); }
    Skeleton* skeleton() const { return skeleton_.get(); }
    const Picture* skeletonAtlas() const { return skeletonAtlas_; }

    /// Advances the shown skeletons (on game time) and coasting lists (on real time) below this node.
    void animate(float gameSeconds, float realSeconds);

    Placement placement;
    Look look;
    Touch touch;

private:
    friend class NodeRef;

    Node& adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> detach();
    std::unique_ptr<Node> clone() const;
    void bury(std::unique_ptr<Node> node);

    const NodeContext& context_;
    std::string name_;
    bool shown_ = true;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Node>> destroyed_;
    std::shared_ptr<Node*> self_;

    std::unique_ptr<Label> label_;
    std::unique_ptr<InputField> input_;
    std::unique_ptr<ScrollView> scroll_;
    std::unique_ptr<Spatial> spatial_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Skeleton> skeleton_;
    const Picture* skeletonAtlas_ = nullptr;
};

}  // namespace sixfold
