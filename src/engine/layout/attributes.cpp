/*
 * Turns the text of one layout attribute into a change on a node. applyAttribute looks the name up
 * in a fixed table and hands the setter the text with the palette; the setter chooses whether to
 * read numbers, a listed word, a colour or sides. Size and margin depend on the anchors already on
 * the node, and margin on the pivot too, so the caller must apply anchors first and margins last.
 */
#include "engine/layout/attributes.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "engine/space/camera.h"
#include "engine/space/spatial.h"
#include "engine/text/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"

namespace sixfold {
namespace {

/// An attribute's text, read in the form that the attribute asks for.
struct Value {
    // A view, to be used within one applyAttribute call; a setter that keeps the text copies it,
    // as "on-click" does.
    std::string_view text;
    const Palette& palette;

    [[noreturn]] void reject() const { throw std::runtime_error("bad value \"" + std::string(text) + "\""); }

    /// N numbers with commas between them; a single one stands for all.
    template <std::size_t N>
    std::array<float, N> numbers() const {
        std::array<float, N> result{};
        const char* end = text.data() + text.size();
        const char* next = text.data();
        for (std::size_t i = 0; i < N; ++i) {
            const auto [stop, error] = std::from_chars(next, end, result[i]);
            if (error != std::errc()) reject();
            // The whole text was one number: "8" read as four numbers gives 8, 8, 8, 8.
            if (stop == end && i == 0) {
                result.fill(result[0]);
                return result;
            }
            if (stop == end && i + 1 == N) return result;
            // "1,2" read as four numbers ends here, with the text used up at i = 1. "1,2,3" read
            // as two passes this line and is rejected after the loop.
            if (stop == end || *stop != ',') reject();
            next = stop + 1;
        }
        reject();
    }

    float number() const { return numbers<1>()[0]; }
    int integer() const {
        int result = 0;
        if (std::from_chars(text.begin(), text.end(), result).ptr != text.end()) reject();
        return result;
    }
    Vec2 vec2() const {
        return std::apply([](auto... n) { return Vec2(n...); }, numbers<2>());
    }
    Vec3 vec3() const {
        return std::apply([](auto... n) { return Vec3(n...); }, numbers<3>());
    }
    bool flag() const { return choice({"false", "true"}) == 1; }

    // Returns the position of the text in `words`. Callers cast it or calculate with it, so the
    // order of a list carries meaning.
    int choice(std::initializer_list<std::string_view> words) const {
        const auto* word = std::ranges::find(words, text);
        if (word == words.end()) reject();
        return static_cast<int>(word - words.begin());
    }

    Color color() const {
        if (const auto named = palette.find(text); named != palette.end()) return named->second;
        if (const auto parsed = parseColor(text)) return *parsed;
        reject();
    }

    /// The span of a rectangle that words such as "top left" or "bottom fill-x" name.
    Rect sides() const {
        Rect span{Vec2{0.5F}, Vec2{0.5F}};
        for (std::string_view rest = text; !rest.empty();) {
            const std::string_view word = rest.substr(0, rest.find(' '));
            // Drops the word and the space behind it; the last word has no space, hence the min.
            // Two spaces in a row leave an empty word, which choice() rejects.
            rest.remove_prefix(std::min(rest.size(), word.size() + 1));
            const int side = Value{word, palette}.choice(
                {"left", "right", "bottom", "top", "fill-x", "fill-y", "fill", "center"});
            // Half the index is the axis and the remainder is the edge: "top" is 3, so axis 1
            // becomes 1. Both ends of the span move there, so that axis does not stretch.
            if (side < 4) span.min[side / 2] = span.max[side / 2] = static_cast<float>(side % 2);
            // The other axis is kept, so "bottom fill-x" spans (0, 0) to (1, 0). "fill" takes this
            // line and the next.
            if (word == "fill-x" || word == "fill") span = {{0, span.min.y}, {1, span.max.y}};
            if (word == "fill-y" || word == "fill") span = {{span.min.x, 0}, {span.max.x, 1}};
        }
        return span;
    }
};

// The pivot follows the anchor: "top left" puts it at (0, 1), "bottom fill-x" at (0.5, 0). This
// overwrites an earlier pivot, so a "pivot" attribute must be applied afterwards.
void setAnchor(Node& node, const Value& value) {
    const Rect span = value.sides();
    node.placement.anchorMin = span.min;
    node.placement.anchorMax = span.max;
    node.placement.pivot = span.centre();
    for (const int axis : {0, 1}) {
        // A stretching axis starts flush with the parent. An axis that does not stretch keeps its
        // size and position when the anchor changes.
        if (span.size()[axis] > 0) node.placement.extra[axis] = node.placement.position[axis] = 0;
    }
}

/// Sets, on the axes that do not stretch, the size.
void setFixedSize(Node& node, const Value& value) {
    Placement& place = node.placement;
    for (const int axis : {0, 1}) {
        // On a stretching axis `extra` is a difference from the parent's span, which setMargin
        // sets. Under "bottom fill-x", a size of "200,50" sets the height alone.
        if (place.anchorMin[axis] == place.anchorMax[axis]) place.extra[axis] = value.vec2()[axis];
    }
}

/// Sets, on the axes that stretch, the distances to the parent's edges.
void setMargin(Node& node, const Value& value) {
    const auto [left, top, right, bottom] = value.numbers<4>();
    const Vec2 low{left, bottom}, high{right, top};
    Placement& place = node.placement;
    for (const int axis : {0, 1}) {
        if (place.anchorMin[axis] == place.anchorMax[axis]) continue;
        place.extra[axis] = -low[axis] - high[axis];
        // `position` leads to the pivot, so the pivot must be final by now. Margins of 10 left and
        // 30 right with pivot 0.5 give extra -40 and position 10 - 20 = -10; in a parent 200 wide,
        // the node then runs from 10 to 170.
        place.position[axis] = low[axis] + place.extra[axis] * place.pivot[axis];
    }
}

void setAt(Node& node, const Value& value) {
    node.setPosition(value.vec2());
}

void setScrollAxis(Node& node, const Value& value) {
    node.scroll().horizontal = value.choice({"vertical", "horizontal"}) == 1;
}

BoxCollider& colliderOf(Node& node) {
    // Either collider attribute may come first, and the second must find the box that the first
    // one made.
    auto& collider = node.spatial().collider;
    return collider ? *collider : collider.emplace();
}

using Setter = void (*)(Node&, const Value&);
using V = const Value&;

// Setters that go through label(), input(), spatial() or camera() add that part to a node that
// lacks it. "text" stores just an id, whose words Node::translate writes later; "symbols" sets the
// words and clears the id, so placed after "text" it cancels the translation.
const std::unordered_map<std::string_view, Setter> kSetters{
    {"hidden", [](Node& n, V v) { n.show(!v.flag()); }},
    {"anchor", setAnchor},
    {"pivot", [](Node& n, V v) { n.placement.pivot = v.vec2(); }},
    {"at", setAt},
    {"size", setFixedSize},
    {"margin", setMargin},
    {"scale", [](Node& n, V v) { n.setScale(v.vec2()); }},
    {"rotation", [](Node& n, V v) { n.setRotation(v.number()); }},

    {"src", [](Node& n, V v) { n.setImage("02_image/" + std::string(v.text)); }},
    {"filled", [](Node& n, V v) { n.look.filled = v.flag(); }},
    {"fit",
     [](Node& n, V v) {
         // The word's position becomes the enum value, so the list must keep the order of
         // Look::Fit.
         n.look.fit = static_cast<Look::Fit>(v.choice({"stretch", "contain", "cover"}));
     }},
    {"slice", [](Node& n, V v) { n.look.slice = v.vec2(); }},
    {"color", [](Node& n, V v) { n.setColor(v.color()); }},
    {"opacity", [](Node& n, V v) { n.setOpacity(v.number()); }},
    {"clip", [](Node& n, V v) { n.look.clips = v.flag(); }},
    {"additive", [](Node& n, V v) { n.look.additive = v.flag(); }},
    {"spin", [](Node& n, V v) { n.look.spin = v.number(); }},
    {"pulse", [](Node& n, V v) { n.look.pulse = v.number(); }},
    {"bob", [](Node& n, V v) { n.look.bob = v.number(); }},

    {"text", [](Node& n, V v) { n.label().textId = v.integer(); }},
    {"symbols", [](Node& n, V v) { n.setText(std::string(v.text)); }},
    {"font",
     [](Node& n, V v) {
         n.label().style.face = static_cast<Face>(v.choice({"interface", "display"}));
     }},
    {"font-size", [](Node& n, V v) { n.label().style.size = v.number(); }},
    {"min-size", [](Node& n, V v) { n.label().style.minSize = v.number(); }},
    {"line-spacing", [](Node& n, V v) { n.label().style.lineSpacing = v.number(); }},
    {"align", [](Node& n, V v) { n.label().style.align = v.sides().centre(); }},
    {"wrap", [](Node& n, V v) { n.label().style.wraps = v.flag(); }},
    {"rich", [](Node& n, V v) { n.label().style.rich = v.flag(); }},
    {"outline", [](Node& n, V v) { n.label().style.outline = v.number(); }},

    {"solid", [](Node& n, V v) { n.touch.solid = v.flag(); }},
    {"on-click", [](Node& n, V v) { n.touch.action = v.text; }},
    {"max-length", [](Node& n, V v) { n.input().rules.maxLength = v.integer(); }},
    {"masked", [](Node& n, V v) { n.input().rules.masked = v.flag(); }},
    {"scroll", setScrollAxis},

    {"position", [](Node& n, V v) { n.spatial().position = v.vec3(); }},
    {"euler", [](Node& n, V v) { n.spatial().rotation = v.vec3(); }},
    {"scale3", [](Node& n, V v) { n.spatial().scale = v.vec3(); }},
    {"collider", [](Node& n, V v) { colliderOf(n).size = v.vec3(); }},
    {"collider-centre", [](Node& n, V v) { colliderOf(n).centre = v.vec3(); }},
    {"layer", [](Node& n, V v) { n.spatial().layer = v.integer(); }},
    {"mesh", [](Node& n, V v) { n.spatial().mesh = v.integer(); }},
    {"eye", [](Node& n, V v) { n.camera().position = v.vec3(); }},
    {"pitch", [](Node& n, V v) { n.camera().pitch = v.number(); }},
    {"field-of-view", [](Node& n, V v) { n.camera().fieldOfView = v.number(); }},
};

}  // namespace

void applyAttribute(Node& node, std::string_view name, std::string_view value, const Palette& palette) {
    const auto setter = kSetters.find(name);
    if (setter == kSetters.end()) throw std::runtime_error("unknown attribute \"" + std::string(name) + "\"");
    setter->second(node, {value, palette});
}

}  // namespace sixfold
