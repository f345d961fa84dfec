#include "scenes/battle/hud/hud.h"

#include "scenes/battle/scene/battle.h"

namespace sixfold::battle {

Hud::Hud(battle& scene) : scene_(scene) {
    scene.bind("clickBtnStart", [this] {
        if (scene_.nowState != SCENE_STATE::ARRANGEMENT || !scene_.arrangement.manual() ||
            scene_.camera.gliding())
            return;
        scene_.notice.delNotice();
        scene_.setStart();
    });
}

void Hud::showArrangement() {
    scene_["panelMain"].show();
}

void Hud::showStart() {
    scene_["panelMain/Btns/BtnStart"].hide();
}

void Hud::updateStart() {
    scene_.setFight();
}

}  // namespace sixfold::battle
