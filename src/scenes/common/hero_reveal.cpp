/*
 * Spawns one full-screen pop-up for each new hero in a shared container, whose children are the
 * only record of what is open. Both public ways in play the fanfare themselves and leave the
 * building to addPopUp(). A release on a pop-up removes that one, while the back key empties the
 * container.
 */
#include "scenes/common/hero_reveal.h"

#include <utility>

#include "core/numbers.h"
#include "core/scene/scene_scp.h"
#include "core/scene/widgets.h"
#include "engine/ui/pointer_event.h"
#include "scenes/common/pictures.h"
#include "scenes/common/speech_bubble.h"

namespace sixfold {
namespace {

constexpr float kIllustrationSize = 1200;
constexpr int kGreetingLine = 7;

}  // namespace

heroRevealPopUp::heroRevealPopUp(sceneScp& scene, Node& container) : scene_(scene), container_(container) {
    scene.interceptBackKey([this] {
        // Read before closeAll(), which empties the container and would make the answer false each
        // time.
        const bool wasOpen = bPopHero();
        closeAll();
        return wasOpen;
    });
}

void heroRevealPopUp::showPopHero(int hIdx, int hName, std::string_view hImg) {
    scene_.game.effects.playEffect(EFFECT_LIST::HERO_GET);
    addPopUp(hIdx, hName, hImg);
}

void heroRevealPopUp::addPopUp(int hIdx, int hName, std::string_view hImg) {
    const Stores& stores = scene_.stores;
    Node& popUp = scene_.spawn("popHero", container_.show(), numbered("Hero_", hIdx));
    showPicture(popUp["Back"], kBackgrounds, stores.backImg);
    popUp["Cha"].show(
        showIllustration(popUp["Cha/Img"], hImg, kIllustrationSize, baseSkinOffset(stores.base, hIdx)));
    popUp["Name/Text"].setTextId(hName);
    popUp["Talk/Text"].setText(
        scene_.texts.format(heroLineId(saturatingMul(hIdx, 100), kGreetingLine), stores.gName));

    // A listener, not a button: a pressed button shrinks, which would bare the screen beneath.
    popUp.onPointer([this, &popUp](const PointerEvent& event) {
        if (event.phase != PointerEvent::Phase::Release) return;
        popUp.destroy();
        // The container stays visible only while bPopHero() still finds an announcement in it.
        container_.show(bPopHero());
    });
}

void heroRevealPopUp::showHeroesOf(std::span<const Reward> rewards, Unpictured unpictured) {
    bool fanfare = true;
    for (const Reward& reward : rewards) {
        const bool announced = reward.gImg != kNoImage || unpictured == Unpictured::Announce;
        if (reward.gType != REWARD_TYPE::HERO || !announced) continue;
        // The exchange yields true once, at the first hero that is announced; rewards without such
        // a hero stay silent.
        if (std::exchange(fanfare, false)) scene_.game.effects.playEffect(EFFECT_LIST::HERO_GET);
        addPopUp(reward.gIdx, reward.gName, reward.gImg);
    }
}

}  // namespace sixfold
