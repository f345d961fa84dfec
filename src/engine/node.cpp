/*
 * Implements the node tree: who owns a node, where it stands and which optional parts it has.
 * Parents own their children, which point back with a plain pointer, and moves in the tree go
 * through a detach and an adopt that keep both sides in step. Destroyed nodes wait at the root
 * until freeDestroyed, while references to them turn null at once. Sizes and canvas positions are
 * not stored but worked out through the ancestors when asked for.
 */
#include "engine/node.h"

#include <stdexcept>
#include <utility>

#include "engine/resources.h"
#include "engine/skeleton/skeleton.h"
#include "engine/space/camera.h"
#include "engine/space/spatial.h"
#include "engine/text/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"

namespace sixfold {
namespace {

template <class Part, class... Args>
Part& ensure(std::unique_ptr<Part>& part, Args&... args) {
    if (!part) part = std::make_unique<Part>(args...);
    return *part;
}

template <class Part>
std::unique_ptr<Part> copyOf(const std::unique_ptr<Part>& part) {
    return part ? std::make_unique<Part>(*part) : nullptr;
}

}  // namespace

NodeRef::NodeRef(Node& node) {
    // References to a node share one cell that holds its address, made for the first of them.
    // Clearing that cell turns them all null, and it outlives the node while a reference remains.
    if (!node.self_) node.self_ = std::make_shared<Node*>(&node);
    target_ = node.self_;
}

Node::Node(const NodeContext& context, std::string name) : context_(context), name_(std::move(name)) {
    ++context_.liveNodes;
}

Node::~Node() {
    --context_.liveNodes;
    if (self_) *self_ = nullptr;
}

Node& Node::setName(std::string name) {
    name_ = std::move(name);
    return *this;
}

std::string Node::path() const {
    const std::string above = parent_ ? parent_->path() : "";
    return above.empty() ? name_ : above + "/" + name_;
}

bool Node::isWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

Node& Node::operator[](std::string_view path) const {
    if (Node* node = find(path)) return *node;
    throw std::out_of_range("no node \"" + std::string(path) + "\" under \"" + this->path() + "\"");
}

Node* Node::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != first) continue;
        // The first child with the name settles the search: a later sibling of the same name is
        // not tried, even if the rest of the path is missing here.
        return slash == std::string_view::npos ? child.get() : child->find(path.substr(slash + 1));
    }
    return nullptr;
}

// Parents come before their children. `visit` must not add or remove siblings of the node it is
// given, since the loop is still walking that list.
void Node::forEach(const std::function<void(Node&)>& visit) {
    visit(*this);
    for (const auto& child : children_) child->forEach(visit);
}

Node& Node::adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::detach() {
    auto& siblings = parent_->children_;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
    // The node is moved out first; erasing the entry while it still owned the node would delete
    // it.
    auto self = std::move(*place);
    siblings.erase(place);
    parent_ = nullptr;
    return self;
}

std::unique_ptr<Node> Node::clone() const {
    auto copy = std::make_unique<Node>(context_, name_);
    copy->shown_ = shown_;
    copy->placement = placement;
    copy->look = look;
    copy->touch = touch;
    copy->label_ = copyOf(label_);
    copy->spatial_ = copyOf(spatial_);
    copy->camera_ = copyOf(camera_);
    copy->skeleton_ = copyOf(skeleton_);
    copy->skeletonAtlas_ = skeletonAtlas_;
    // A field or scroll view is built for its own node, so the copy gets a fresh one and takes
    // over just the settings, not the typed text or the scroll position.
    if (input_) copy->input().rules = input_->rules;
    if (scroll_) copy->scroll().horizontal = scroll_->horizontal;
    copy->children_.reserve(children_.size());
    for (const auto& child : children_) copy->adopt(child->clone());
    return copy;
}

Node& Node::addChild(std::string name) {
    return adopt(std::make_unique<Node>(context_, std::move(name)));
}

Node& Node::addCopy(const Node& prototype, std::string name) {
    return adopt(prototype.clone()).setName(std::move(name)).show();
}

Node& Node::moveTo(Node& parent) {
    // Measured before the detach, because toCanvas needs the old parent. The pivot keeps its place
    // on the canvas; the node's own scale and rotation stay as they are and now act within the new
    // parent.
    const Vec2 place = toCanvas().origin;
    return parent.adopt(detach()).setCanvasPosition(place);
}

Node& Node::raiseToTop() {
    // Taken first, because detach() clears parent_.
    Node& parent = *parent_;
    return parent.adopt(detach());
}

void Node::bury(std::unique_ptr<Node> node) {
    node->parent_ = nullptr;
    // Clears the references to the whole subtree now, although its memory lasts until the root
    // frees it. A handler still running in one of these nodes can therefore finish.
    node->forEach([](Node& gone) {
        if (gone.self_) *gone.self_ = nullptr;
    });
    Node* root = this;
    while (root->parent_) root = root->parent_;
    root->destroyed_.push_back(std::move(node));
}

void Node::destroy() {
    if (Node* parent = parent_) parent->bury(detach());
}

Node& Node::destroyChildren() {
    for (auto& child : std::exchange(children_, {})) bury(std::move(child));
    return *this;
}

Node& Node::show(bool shown) {
    shown_ = shown;
    return *this;
}

bool Node::visible() const {
    return shown_ && (!parent_ || parent_->visible());
}

Node& Node::setPosition(Vec2 position) {
    placement.position = position;
    return *this;
}

Vec2 Node::size() const {
    const Vec2 span = placement.anchorMax - placement.anchorMin;
    // Anchors that span 0 to 1 across a parent 200 wide, with extra -40, give 160. Without a span
    // the parent's size does not matter and is not asked for.
    return parent_ && span != Vec2{0} ? placement.extra + span * parent_->size() : placement.extra;
}

Node& Node::setSize(Vec2 size) {
    // The reverse of size(): a width of 160 in a stretched parent of 200 stores -40. The node
    // still stretches, so its size changes with the parent's later.
    placement.extra =
        size - (placement.anchorMax - placement.anchorMin) * (parent_ ? parent_->size() : Vec2{0});
    return *this;
}

Node& Node::setScale(Vec2 scale) {
    placement.scale = scale;
    return *this;
}

Node& Node::setRotation(float degrees) {
    placement.rotation = degrees;
    return *this;
}

Rect Node::rectIn(Vec2 parentSize) const {
    const Vec2 size = placement.extra + (placement.anchorMax - placement.anchorMin) * parentSize;
    // The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-placement.pivot * size, (1.F - placement.pivot) * size};
}

Affine Node::toParent(const Rect& parentRect) const {
    // The pivot picks the point between the anchors that `position` starts from; with anchors 0
    // and 1 and pivot 0.5, that is the parent's middle.
    const Vec2 anchor = placement.anchorMin + (placement.anchorMax - placement.anchorMin) * placement.pivot;
    return Affine::of(parentRect.min + anchor * parentRect.size() + placement.position, placement.scale,
                      placement.rotation);
}

Rect Node::rect() const {
    return rectIn(parent_ ? parent_->size() : Vec2{0});
}

Affine Node::toCanvas() const {
    // The root's map is the identity, so its own position, scale and rotation do not count here.
    return parent_ ? parent_->toCanvas() * toParent(parent_->rect()) : Affine{};
}

Node& Node::setCanvasPosition(Vec2 point) {
    // Adds the distance still to go, in the parent's coordinates: with the origin at 10, the goal
    // at 30 and position 5, position becomes 25. The node must have a parent.
    placement.position += parent_->toCanvas().inverse(point) - toParent(parent_->rect()).origin;
    return *this;
}

Node& Node::setImage(std::string_view path) {
    look.picture = path.empty() ? nullptr : context_.resources.picture(path);
    return *this;
}

Node& Node::setImage(std::string_view sheet, int index) {
    return setImage(std::string(sheet) + "/" + std::to_string(index));
}

Vec2 Node::imageSize() const {
    return look.picture ? look.picture->size : Vec2{0};
}

Node& Node::setColor(Color color) {
    look.color = color;
    return *this;
}

Node& Node::setOpacity(float opacity) {
    look.opacity = std::clamp(opacity, 0.F, 1.F);
    return *this;
}

Node& Node::setText(std::string text) {
    label().setText(std::move(text));
    // With the id left in place, translate() would replace this text.
    label_->textId.reset();
    return *this;
}

Node& Node::setTextId(int id) {
    label().setText(context_.textOf(id));
    label_->textId = id;
    return *this;
}

const std::string& Node::text() const {
    static const std::string kNone;
    if (input_) return input_->value();
    return label_ ? label_->text() : kNone;
}

void Node::translate() {
    forEach([](Node& node) {
        // Hidden nodes are reached too, so their words are right when they are shown.
        if (node.label_ && node.label_->textId) node.setTextId(*node.label_->textId);
    });
}

Skeleton* Node::setSkeleton(std::string_view path) {
    auto data = context_.resources.skeleton(path);
    // Without data, the previous skeleton and its atlas are both dropped.
    skeleton_ = data ? std::make_unique<Skeleton>(std::move(data)) : nullptr;
    skeletonAtlas_ = skeleton_ ? context_.resources.picture(skeleton_->picture()) : nullptr;
    return skeleton_.get();
}

Node& Node::onClick(std::function<void(Node&)> handler) {
    touch.onClick = std::move(handler);
    return *this;
}

Node& Node::onPointer(std::function<void(const PointerEvent&)> listener) {
    touch.listeners.push_back(std::move(listener));
    return *this;
}

bool Node::hittable() const {
    return touch.solid || touch.isButton() || !touch.listeners.empty() || input_ || scroll_;
}

Label& Node::label() {
    return ensure(label_);
}

InputField& Node::input() {
    return ensure(input_, *this);
}

ScrollView& Node::scroll() {
    return ensure(scroll_, *this);
}

Spatial& Node::spatial() {
    return ensure(spatial_);
}

Camera& Node::camera() {
    return ensure(camera_);
}

void Node::animate(float gameSeconds, float realSeconds) {
    if (skeleton_) skeleton_->update(gameSeconds);
    if (scroll_) scroll_->update(realSeconds);
    for (const auto& child : children_) {
        // A hidden child stops its whole branch, which goes on from the same state when it is
        // shown again.
        if (child->shown_) child->animate(gameSeconds, realSeconds);
    }
}

}  // namespace sixfold
