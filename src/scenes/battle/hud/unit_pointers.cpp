/*
 * Keeps an arrow node for each unit it is given and places them all at every update. place decides
 * whether an arrow hangs over its unit or lies at the screen's edge, then showSang adds the marks
 * that compare the unit with the selected one. The list holds plain pointers to units and nodes,
 * so both must stay where they are in memory for as long as their arrows are updated.
 */
#include "scenes/battle/hud/unit_pointers.h"

#include "core/scene/widgets.h"

namespace sixfold::battle {
namespace {

constexpr Color kOwnColor{0, 255, 255}, kEnemyColor{255, 64, 0};
constexpr float kHeightOverUnit = 150;
constexpr float kHeightAtEdge = 20;
constexpr float kEdgeInset = 50;
constexpr float kEdgeLift = 30;
constexpr float kLongestLag = 100;

/// How the selected unit stands against another.
enum class Mark { None, Weak, Strong };

/// Types 1 to 3, and formations 1 to 3, each form a ring in which every one yields to the next.
Mark ringMark(int selected, int pointed) {
    const auto inRing = [](int kind) { return kind >= 1 && kind <= 3; };
    if (!inRing(selected) || !inRing(pointed) || selected == pointed) return Mark::None;
    // For a selected 1 the successor is 2, so 2 gives Weak and 3 gives Strong. For a selected 3
    // the remainder wraps: 3 % 3 + 1 is 1, so 1 gives Weak.
    return pointed == selected % 3 + 1 ? Mark::Weak : Mark::Strong;
}

Mark typeMark(const Unit& selected, const Unit& pointed) {
    // Weak, not strong: every other type strikes militia harder and takes less from them.
    if (selected.tIdx == kMilitia && pointed.tIdx != kMilitia) return Mark::Weak;
    return ringMark(selected.tIdx, pointed.tIdx);
}

Mark formationMark(const Unit& selected, const Unit& pointed) {
    // Formation 0 lies outside the ring, so this case needs its own line. The reverse, a selected
    // unit in formation against one in 0, gives no mark.
    if (selected.bNowForm == 0 && pointed.bNowForm != 0 && selected.frontLine()) return Mark::Strong;
    return ringMark(selected.bNowForm, pointed.bNowForm);
}

bool showMark(Node& group, Mark mark) {
    // The children carry the group's name: Img1 holds Img1_0 for Weak and Img1_1 for Strong.
    group[group.name() + "_0"].show(mark == Mark::Weak);
    group[group.name() + "_1"].show(mark == Mark::Strong);
    return group.show(mark != Mark::None).shown();
}

bool checkAllMove(const Battlefield& field, const Unit& unit) {
    // The dead are counted as walking, or one loss would hold the arrow back for good.
    return std::ranges::all_of(field.soldiersOf(unit),
                               [](const soldier& self) { return !self.alive() || self.walking(); });
}

}  // namespace

UnitPointers::UnitPointers(battle& scene) : scene_(scene), view_(scene["panelMain/PointView"]) {}

void UnitPointers::setUnitPosView() {
    view_.show();
    for (const Unit& unit : scene_.field.gUnit) {
        if (unit.spawned) setUnitReinPosView(unit);
    }
}

void UnitPointers::setUnitReinPosView(const Unit& unit) {
    Node& pointer = scene_.spawn("PointItem", view_, numbered("Point_", unit.idx));
    pointer["Img"].setColor(unit.own() ? kOwnColor : kEnemyColor);
    pointers_.push_back({&unit, &pointer});
}

void UnitPointers::updateUnitPosView() {
    if (!view_.visible()) return;
    for (Pointer& pointer : pointers_) place(pointer);
}

void UnitPointers::place(Pointer& pointer) {
    const Unit& unit = *pointer.unit;
    Node& node = *pointer.node;
    const auto seenAt = scene_.view.canvasPointOf(unit);
    node.show(unit.shown() && seenAt);
    if (!unit.shown() || !seenAt) return;

    // Canvas points are measured from the middle. On a view 1280 wide the edge is 640, so a unit
    // at x 700 gets its arrow at 590, raised by 30 and turned by 90.
    const float edge = view_.size().x / 2;
    const bool beyond = std::abs(seenAt->x) > edge;
    const float side = seenAt->x < 0 ? -1 : 1;
    const Vec2 target = beyond ? Vec2{side * (edge - kEdgeInset), seenAt->y + kEdgeLift} : *seenAt;
    const float turn = beyond ? side * 90 : 0;
    node.setRotation(turn)["Img"].setPosition({0, beyond ? kHeightAtEdge : kHeightOverUnit});

    // A unit's point sets off before its soldiers have broken away, and the arrow stays with them.
    const bool waits = pointer.placed && unit.advancing() && !checkAllMove(scene_.field, unit);
    const Vec2 lag = target - node.position();
    // A waiting arrow over its unit still catches up once it trails by more than 100 along either
    // axis. At the edge the distance is not considered.
    const bool leftBehind = !beyond && std::max(std::abs(lag.x), std::abs(lag.y)) > kLongestLag;
    if (!waits || leftBehind) node.setPosition(target);
    pointer.placed = true;

    // The marks are children of the turned arrow, so the opposite turn keeps them upright.
    showSang(unit, node, -turn);
}

void UnitPointers::showSang(const Unit& pointed, Node& pointer, float turn) {
    // Hidden first, so that a deselection or a unit of the same side leaves no old marks behind.
    Node& marks = pointer["Sang"].hide();
    const Unit* selected = scene_.selectedUnit();
    if (!selected || selected->side == pointed.side) return;
    const bool byType = showMark(marks["Img1"], typeMark(*selected, pointed));
    const bool byFormation = showMark(marks["Img2"], formationMark(*selected, pointed));

    // A mark that stands alone moves to the middle.
    const float shift = (byFormation ? 15.F : 0) - (byType ? 15.F : 0);
    const float arrow = pointer["Img"].position().y;
    marks.setPosition(turn == 0 ? Vec2{0, arrow + 60 + shift} : Vec2{turn > 0 ? -shift : shift, arrow + 80});
    marks.setRotation(turn).show(byType || byFormation);
}

}  // namespace sixfold::battle
