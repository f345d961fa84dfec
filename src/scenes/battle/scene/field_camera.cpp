#include "scenes/battle/scene/field_camera.h"

#include <glm/common.hpp>

#include "engine/screen.h"
#include "engine/space/space.h"

namespace sixfold::battle {
namespace {

constexpr Vec3 camPos{-1000, 59, -64};  // the middle of the room it may move in
constexpr float minView = 50, maxView = 70;
constexpr Vec3 kProbe{0, -0.84F, 0.52F};
constexpr float kProbeLength = 300;

/// The camera rises and advances together, on a slope.
Vec3 alongSlope(float x, float y) {
    return {x, y, y * 15 / 9};
}

}  // namespace

FieldCamera::FieldCamera(Node& fieldObj, const Screen& screen)
    : camera_(fieldObj.camera()),
      screen_(screen),
      guide_(fieldObj["Stage/CameraGuide"]),
      panelSize_(fieldObj["EventPanel"].size()),
      sideways_{guide_["Left"], guide_["Right"], 4},
      upwards_{guide_["Down"], guide_["Up"], 2} {
    camera_.fieldOfView = maxView;
}

void FieldCamera::dragCamera(Vec2 movePos) {
    camMov_.post(alongSlope(movePos.x * -0.5F, movePos.y * -0.5F));
}

void FieldCamera::follow(std::optional<float> pinch) {
    if (const auto step = camMov_.take()) {
        camera_.position += *step;
        limitCamera();
    }
    if (!pinch) return;
    camera_.fieldOfView = std::clamp(camera_.fieldOfView - std::clamp(*pinch, -0.5F, 0.5F), minView, maxView);
    limitCamera();
    // An empty step keeps drags out while the pinch lasts.
    camMov_.post(Vec3{0});
}

void FieldCamera::setCameraWork(Point target) {
    guide_.show().spatial().position = {target.x, 3.5F, target.z};
    for (Axis* axis : {&sideways_, &upwards_}) {
        axis->step = 0;
        axis->done = false;
    }
}

void FieldCamera::updateCameraWorking() {
    camera_.position += alongSlope(probe(sideways_), probe(upwards_));
    limitCamera();
    if (sideways_.done && upwards_.done) guide_.hide();
}

float FieldCamera::probe(Axis& axis) const {
    if (axis.done) return 0;
    // The walls stand only for this ray, which meets nothing else: they never catch a tap, nor does a unit
    // stop the glide.
    axis.low.show();
    axis.high.show();
    const Affine3 guide = toWorld(guide_);
    const auto hit = castRay(guide_, {guide.inverse(camera_.position), kProbe}, kProbeLength / guide.x.x);
    axis.low.hide();
    axis.high.hide();

    const float step = !hit ? 0 : hit->node == &axis.low ? axis.speed : -axis.speed;
    // Turning back would swing about the target for ever.
    axis.done = step == 0 || step == -axis.step;
    return axis.step = axis.done ? 0 : step;
}

void FieldCamera::limitCamera() {
    const float wide = panelSize_.x / panelSize_.y;
    const float aspect = screen_.pixels.x / screen_.pixels.y;
    const float zoom = 0.8F * std::max(maxView - camera_.fieldOfView, 0.F);
    const Vec3 range = alongSlope(std::max(55 * wide - (aspect - 1) * 50, 0.F) + zoom * wide,
                                  1.4F / aspect / wide * (std::max(55 - 50 / aspect, 0.F) + zoom));

    const Vec3 offset = glm::abs(camera_.position - camPos);
    if (offset.x >= range.x) sideways_.done = true;
    if (offset.y >= range.y) upwards_.done = true;
    camera_.position = glm::clamp(camera_.position, camPos - range, camPos + range);
}

}  // namespace sixfold::battle
