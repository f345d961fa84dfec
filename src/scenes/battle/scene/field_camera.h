#pragma once

#include <optional>

#include "core/scene/relays.h"
#include "scenes/battle/sim/geometry.h"

namespace sixfold {
struct Screen;
}

namespace sixfold::battle {

/// Pans and zooms the battlefield's camera for the player, glides it to a point for the scene, and keeps it
/// over the field. It moves by steps a frame, so it works also while time stands still.
class FieldCamera {
public:
    FieldCamera(Node& fieldObj, const Screen& screen);

    /// `movePos` is the whole way of the drag so far, in world units: the further, the faster the pan.
    void dragCamera(Vec2 movePos);
    /// One frame of the player's pan and zoom. `pinch` is how many pixels the fingers moved apart.
    void follow(std::optional<float> pinch);

    void setCameraWork(Point target);
    bool gliding() const { return guide_.shown(); }
    void updateCameraWorking();

private:
    /// One direction of a glide: the guide's walls before and beyond the target, and the step taken last.
    struct Axis {
        Node &low, &high;
        float speed;
        float step = 0;
        bool done = false;
    };

    float probe(Axis& axis) const;
    void limitCamera();

    Camera& camera_;
    const Screen& screen_;
    Node& guide_;
    Vec2 panelSize_;
    Axis sideways_, upwards_;
    InputLatch<Vec3> camMov_;
};

}  // namespace sixfold::battle
