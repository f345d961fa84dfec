/*
 * Spawns nodes for the battlefield's tiles, units, soldiers and bullets and moves them to where
 * the simulation has them. The figures are kept by pool position in vectors sized once by the
 * constructor, so the pools must not grow afterwards. Selection and tap rules are stored when they
 * change and take effect at the next mirror, which also creates figures still missing. Effects
 * live apart from the pools: they are spawned on demand, counted down in mirror and destroyed when
 * their time is up.
 */
#include "scenes/battle/scene/field_view.h"

#include <fmt/core.h>
#include <utility>

#include "core/random.h"
#include "core/scene/widgets.h"
#include "engine/scene.h"
#include "engine/skeleton/skeleton.h"
#include "engine/space/space.h"
#include "scenes/battle/sim/bullets.h"

namespace sixfold::battle {
namespace {

constexpr float kEffectSeconds = 2;
constexpr float kSparkSeconds = 0.4F;
constexpr int kPropKinds = 4;

Vec3 inSpace(Point point) {
    return {point.x, 0, point.z};
}
Vec3 inSpace(Point3 point) {
    return {point.x, point.y, point.z};
}

std::string markPicture(std::string_view name) {
    return fmt::format("02_image/051_ui_battle/{}", name);
}

void paintAll(const Node& group, const std::string& picture) {
    for (const auto& node : group.children()) node->setImage(picture);
}

// One number makes a square; the default is a strip five times as long as it is high. Warlocks
// never get here, as spawnBullet gives their shots a skeleton.
Vec2 bulletSize(SoldierClass shooter) {
    switch (shooter) {
        case SoldierClass::Battlemages: return Vec2{38};
        case SoldierClass::Ballista: return Vec2{46};
        case SoldierClass::Cannon: return Vec2{52};
        default: return {90, 18};
    }
}

/// The way a bullet points, on a plane that leans back by `tilt` to face the camera. Both in degrees.
float headingOf(const bullet& shot, float tilt) {
    // The direction comes from two points of the path, now and 0.01 later, so it also follows a
    // curve.
    constexpr float kMoment = 0.01F;
    const Vec3 way = inSpace(bulletPosition(shot, shot.timer + kMoment)) - inSpace(shot.at);
    // The way is projected on the plane's own upward axis. At a tilt of 0 only height counts, at
    // 90 only depth; a way of {1, 1, 0} at tilt 0 gives a heading of 45 degrees.
    const float rise =
        way.y * std::cos(tilt * kRadiansPerDegree) + way.z * std::sin(tilt * kRadiansPerDegree);
    return std::atan2(rise, way.x) / kRadiansPerDegree;
}

}  // namespace

FieldView::FieldView(Scene& scene, const Battlefield& field, Random& decoration)
    : scene_(scene),
      field_(field),
      decoration_(decoration),
      stage_(scene["fieldObj/Stage"]),
      units_(field.gUnit.size()),
      soldiers_(field.gSoldier.size()),
      shots_(field.gBullet.size()) {
    for (const int first : {kFirstOwnTile, kFirstEnemyTile}) {
        for (int tile = first; tile < first + kTilesPerSide; ++tile) {
            // FieldInput reads the number back out of this name, as it does for "Unit_" and
            // "Sol_"; a changed prefix must change there too.
            Node& node = scene_.spawn("tileItem", stage_["TileMap"], numbered("Tile_", tile));
            node.spatial().position = inSpace(tilePosition(tile));
            node["Img"].setImage(markPicture(isOwnTile(tile) ? "tile_my" : "tile_enemy"));
        }
    }
}

void FieldView::loadImg(int battlefield) {
    const std::string pictures = fmt::format("02_image/040_battlefield/{}", battlefield);
    paintAll(stage_["Back"], pictures + "_0");
    paintAll(stage_["Bottom"], pictures + "_1");
    for (int kind = 0; kind < kPropKinds; ++kind) {
        paintAll(stage_["Props"][numbered("Kind_", kind)], pictures + numbered("_prop_", kind));
    }
}

void FieldView::showTiles(bool shown) {
    stage_["TileMap"].show(shown);
}

void FieldView::openBattleArea() {
    stage_["BattleArea"].show();
    // Until this is set, tappable accepts units of both sides, whatever is selected.
    open_ = true;
}

Node* FieldView::unitNode(const Unit& unit) {
    // The position is found by pointer distance, so the unit must be the element of gUnit itself;
    // a copy would give a wrong index. Once made, the node is kept, and mirror hides it when the
    // unit is not shown.
    Node*& node = units_[&unit - field_.gUnit.data()];
    if (!node && unit.spawned) {
        node = &scene_.spawn("fieldUnitItem", stage_["UnitView"], numbered("Unit_", unit.idx));
        (*node)["Select"].setImage(markPicture(unit.own() ? "select" : "target"));
    }
    return node;
}

std::optional<Vec2> FieldView::canvasPointOf(const Unit& unit) const {
    return sixfold::canvasPointOf(stage_, inSpace(unit.at));
}

void FieldView::markSelection(const Unit* unit) {
    selecting_ = unit != nullptr;
    for (const Unit& each : field_.gUnit) {
        // The target is matched by idx, not by pool position. With a null unit the test stops
        // before reading a target, and every mark goes out.
        if (Node* node = unitNode(each))
            (*node)["Select"].show(unit && (&each == unit || each.idx == unit->bTargetUnit));
    }
}

Node& FieldView::playEffect(const std::string& name, Node& parent, float seconds) {
    Node& node = scene_.spawn("effectItem", parent, name);
    // The effect is listed even if its skeleton is not there, so the node is still destroyed in
    // time.
    if (Skeleton* skeleton = node.setSkeleton(markPicture(name))) skeleton->setAnimation("play", false);
    effects_.push_back({&node, seconds});
    return node;
}

void FieldView::showEffect(Effect effect, Point3 point) {
    playEffect(numbered("effect_", static_cast<int>(effect)), stage_["EffView"], kEffectSeconds)
        .spatial()
        .position = inSpace(point);
}

void FieldView::showEffectUnit(Effect effect, const Unit& unit) {
    if (Node* node = unitNode(unit))
        playEffect(numbered("effect_", static_cast<int>(effect)), *node, kEffectSeconds);
}

void FieldView::showBlow(const soldier& target) {
    constexpr Vec3 kChest{0, 24, 34};
    playEffect("effect_spark", stage_["EffView"], kSparkSeconds).spatial().position =
        inSpace(target.at) + kChest;
    // A soldier hit before his first mirror has no figure yet.
    if (auto& figure = soldiers_[target.idx]) figure->flinch();
}

void FieldView::mirror(float seconds) {
    for (const Unit& unit : field_.gUnit) {
        Node* node = unitNode(unit);
        if (!node) continue;
        Spatial& place = node->show(unit.shown()).spatial();
        place.position = inSpace(unit.at);
        place.collider->enabled = tappable(unit);
        // Soldiers are mirrored even when their unit is hidden, since each figure follows its own
        // soldier's shown flag.
        for (const soldier& self : field_.soldiersOf(unit)) {
            auto& figure = soldiers_[self.idx];
            if (!figure) {
                Node& spawned =
                    scene_.spawn("fieldSoldierItem", stage_["SolView"], numbered("Sol_", self.idx));
                // The random phase keeps soldiers who appear together from moving in step.
                figure.emplace(spawned, field_, self, decoration_.between(0, 2));
            }
            figure->mirror(seconds, open_, soldiersTappable_ && tappable(unit));
        }
    }
    for (std::size_t slot = 0; slot < shots_.size(); ++slot) mirrorBullet(field_.gBullet[slot], shots_[slot]);
    // Nodes are destroyed first and their entries erased afterwards in one pass, so the vector
    // does not change under the loop.
    for (Passing& effect : effects_) {
        effect.secondsLeft -= seconds;
        if (effect.secondsLeft <= 0) std::exchange(effect.node, nullptr)->destroy();
    }
    std::erase_if(effects_, [](const Passing& effect) { return !effect.node; });
}

Node& FieldView::spawnBullet(const bullet& shot) {
    const Unit& unit = field_.unitOf(field_.gSoldier[shot.sIdx]);
    const std::string picture = fmt::format("02_image/041_unit_ani/{0}/unit{0}_bullet", unit.cImage);
    Node& node = scene_.spawn("bulletItem", stage_["BulletView"], numbered("Bullet_", shot.idx));
    if (unit.soldierClass != SoldierClass::Warlocks) {
        node["Img"].setImage(picture).setSize(bulletSize(unit.soldierClass));
    } else if (Skeleton* ball = node["Img"].setSkeleton(picture)) {
        ball->setAnimation("ball", true);
    }
    return node;
}

void FieldView::mirrorBullet(const bullet& shot, Shot& figure) {
    // Pool slots are reused. A node made for bullet 7 goes as soon as the slot holds bullet 8, so
    // the new shot gets the picture of its own shooter.
    if (figure.node && figure.idx != shot.idx) std::exchange(figure.node, nullptr)->destroy();
    if (!shot.visible) return;
    if (!figure.node) figure = {&spawnBullet(shot), shot.idx};
    figure.node->spatial().position = inSpace(shot.at);
    Vec3& turn = (*figure.node)["Img"].spatial().rotation;
    // Only z is set; x holds the lean towards the camera, which headingOf needs as its tilt.
    turn.z = headingOf(shot, turn.x);
}

}  // namespace sixfold::battle
