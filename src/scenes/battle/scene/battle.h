#pragma once

#include "core/scene/scene_scp.h"
#include "scenes/battle/scene/arrangement.h"
#include "scenes/battle/scene/field_camera.h"
#include "scenes/battle/scene/field_input.h"
#include "scenes/battle/scene/field_view.h"
#include "scenes/battle/scene/fight_events.h"
#include "scenes/battle/scene/notice.h"
#include "scenes/battle/sim/battlefield.h"

namespace sixfold::battle {

class Hud;

namespace SCENE_STATE {
// A pause is the flag gamePause within FIGHT.
constexpr int READY = 0, ARRANGEMENT = 1, START = 2, FIGHT = 3, END = 5, RESULT = 6, TUTORIAL = 7, GUIDE = 8,
              GAMELOADING = 9, NETLOADING = 10, SCENELOADING = 11, POPUP_ERROR = 12, POPUP_MSG = 13;
}  // namespace SCENE_STATE

/// The battle scene. It loads the armies into a Battlefield, lets the player arrange them, steps the fight
/// and keeps the one selection. The field view and the HUD show what the battlefield holds.
class battle final : public sceneScp {
    SeededDice dice_;
    FightEvents events_;

public:
    explicit battle(SceneSetup setup);
    ~battle() override;

    Battlefield field;
    /// For what only the eye sees, so that it never shifts the fight's draws.
    Random decoration;
    FieldView view;
    FieldCamera camera;
    FieldInput input;
    Notice notice;
    Arrangement arrangement;
    Node& panelGameLoading;
    bool gamePause = false;

    Hud& hud() const { return *hud_; }
    bool busy() const override;

    /// ARRANGEMENT or FIGHT.
    bool takesOrders() const;
    /// Null for none. The fight stands still while a unit is selected.
    Unit* selectedUnit() const { return selected_; }
    /// Both do nothing unless the scene takes orders.
    void selectFieldUnit(Unit& unit);
    void deselect();

    /// Glides the camera to a point of the field. Orders wait until it has arrived.
    void setCameraWork(Point target);
    /// Puts the time scale at the player's speed.
    void setGameSpeed() const;

    /// Ends the arrangement and raises the start banner, whose end calls setFight.
    void setStart();
    void setFight();

protected:
    void onCreate() override;
    void onFrame() override;
    std::string popUpBody(int textCode) const override;

private:
    void runState();
    void runFight();
    /// One frame of the glide or else of `taps`, followed by the tutorial's.
    void takeInput(const std::function<void()>& taps);
    void endCameraWork();
    void resumeTime() const;

    Unit* selected_ = nullptr;
    std::unique_ptr<Hud> hud_;
};

}  // namespace sixfold::battle
