#pragma once

#include <optional>
#include <vector>

#include "engine/node.h"
#include "scenes/battle/scene/soldier_figure.h"
#include "scenes/battle/sim/battlefield.h"

namespace sixfold {
class Random;
class Scene;
}  // namespace sixfold

namespace sixfold::battle {

/// Shows a Battlefield: the scenery, the tiles, and a figure for every unit, soldier and bullet on the field.
/// It changes nothing of the fight.
class FieldView {
public:
    FieldView(Scene& scene, const Battlefield& field, Random& decoration);

    /// The node in whose space the field's points lie.
    Node& stage() const { return stage_; }
    /// Null for a unit that has not been on the field.
    Node* unitNode(const Unit& unit);
    /// Nothing when it is behind the camera.
    std::optional<Vec2> canvasPointOf(const Unit& unit) const;

    void loadImg(int battlefield);
    void showTiles(bool shown);
    /// From now on the ground takes taps, and each soldier stands in a ring of his side's colour.
    void openBattleArea();

    /// Marks the unit and its target, or nobody. In the fight only the enemy can be tapped while one of ours
    /// is marked, and only ours otherwise.
    void markSelection(const Unit* unit);
    void setSoldiersTappable(bool tappable) { soldiersTappable_ = tappable; }

    void showEffect(Effect effect, Point3 point);
    /// One that moves with the unit.
    void showEffectUnit(Effect effect, const Unit& unit);
    void showBlow(const soldier& target);

    /// Once a frame, after the fight's step.
    void mirror(float seconds);

private:
    struct Shot {
        Node* node = nullptr;
        int idx = kNone;
    };
    struct Passing {
        Node* node;
        float secondsLeft;
    };

    bool tappable(const Unit& unit) const { return !open_ || unit.own() != selecting_; }
    void mirrorBullet(const bullet& shot, Shot& figure);
    Node& spawnBullet(const bullet& shot);
    Node& playEffect(const std::string& name, Node& parent, float seconds);

    Scene& scene_;
    const Battlefield& field_;
    Random& decoration_;
    Node& stage_;
    // By pool position.
    std::vector<Node*> units_;
    std::vector<std::optional<SoldierFigure>> soldiers_;
    std::vector<Shot> shots_;
    std::vector<Passing> effects_;
    bool open_ = false;
    bool selecting_ = false;
    bool soldiersTappable_ = true;
};

}  // namespace sixfold::battle
