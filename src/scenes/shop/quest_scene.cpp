/*
 * Joins the board and the claim into one scene: the board hands over the chosen quest, and the
 * claim reloads the board afterwards.
 */
#include "scenes/shop/quest_scene.h"

namespace sixfold::quest {
namespace {

constexpr SceneTable kTable{ENUM_SCENE::QUEST, "Quest", SCENELOADING, NETLOADING, POPUP_ERROR, POPUP_MSG};

}  // namespace

// The board's callback names claim_ before that member is built. This works because it captures
// only this and runs on a later tap.
quest::quest(SceneSetup setup)
    : sceneScp(std::move(setup), kTable),
      board_(*this, [this](const questStr& chosen) { claim_.netQuestResult(chosen); }),
      claim_(*this, board_) {
    onBackKey(MAIN, [this] { clickBtnBack(); });
}

void quest::onCreate() {
    loadImg();
    board_.netQuest();
}

void quest::onResume() {
    // With the rewards open no reload is needed here, since closing them brings one.
    if (nowState == MAIN) board_.netQuest();
}

}  // namespace sixfold::quest
