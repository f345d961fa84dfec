/*
 * Pairs the name of every scene in the table with a function that builds its controller, and lends
 * that table out read-only.
 */
#include "scenes/scenes.h"

#include "scenes/battle/scene/battle.h"
#include "scenes/main/main_scene.h"
#include "scenes/play/play_scene.h"
#include "scenes/play/retake.h"
#include "scenes/play/talk.h"
#include "scenes/shop/quest_scene.h"
#include "scenes/shop/shop_scene.h"
#include "scenes/storage/equip.h"
#include "scenes/storage/inven.h"
#include "scenes/summon/summon.h"
#include "scenes/title/logo.h"
#include "scenes/title/title.h"
#include "scenes/unit/unit_scene.h"

namespace sixfold {
namespace {

// Each instantiation is a plain function whose address fits SceneEntry::create. A controller must
// therefore be constructible from a SceneSetup and convert to LeavingScene.
template <class Controller>
std::unique_ptr<LeavingScene> create(SceneSetup setup) {
    return std::make_unique<Controller>(std::move(setup));
}

// clang-format off
constexpr SceneEntry kScenes[]{
    {"000_logo", create<title::logo>},
    {"010_title", create<title::title>},
    {"020_talk", create<talk::talk>},
    {"030_battle", create<battle::battle>},
    {"031_retake", create<play::retake>},
    {"040_main", create<main::MainScene>},
    {"050_unit", create<unit::UnitScene>},
    {"060_shop", create<shop::shop>},
    {"070_summon", create<summon::summon>},
    {"100_play", create<play::PlayScene>},
    {"080_inven", create<inven::inven>},
    {"090_equip", create<equip::equip>},
    {"110_quest", create<quest::quest>},
};
// clang-format on

}  // namespace

// The span views a constant array with static lifetime, so it stays valid for good. Entries come
// in table order, which does not follow the numbers: 100_play stands before 080_inven.
std::span<const SceneEntry> allScenes() {
    return kScenes;
}

}  // namespace sixfold
