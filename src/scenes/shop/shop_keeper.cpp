/*
 * Shows the shopkeeper and times her speech: a frame handler for MAIN advances the bubble and
 * starts a line after ten idle seconds, and a click starts or closes one.
 */
#include "scenes/shop/shop_keeper.h"

#include "scenes/common/pictures.h"
#include "scenes/shop/shop_scene.h"

namespace sixfold::shop {
namespace {

/// Her picture among the illustrations of the cast.
constexpr std::string_view kShopkeeper = "9000000";
constexpr float kFigureSize = 1000;
constexpr int kIdleLines = 4;
constexpr float kLineSeconds = 5;
constexpr float kIdleSeconds = 10;

}  // namespace

ShopKeeper::ShopKeeper(shop& scene, Node& cha) : scene_(scene), cha_(cha), bubble_(scene, cha["Talk"]) {
    scene.bind("clickBtnShopTalk", [this] { clickBtnShopTalk(); });
    scene.onStateFrame(MAIN, [this] { updateTalk(); });
}

void ShopKeeper::show() {
    showIllustration(cha_["Img"], kShopkeeper, kFigureSize);
}

void ShopKeeper::setTalk(int line, float seconds) {
    bubble_.setTalk(line, ENUM_UI::SHOPTALK1 + line, seconds);
}

void ShopKeeper::updateTalk() {
    // Read before the update, so that the frame in which a line ends cannot start the next.
    const bool talking = bubble_.pending();
    bubble_.updateTalk(scene_.deltaTime());
    if (!talking && bubble_.idleTimer() >= kIdleSeconds) clickBtnShopTalk();
}

void ShopKeeper::clickBtnShopTalk() {
    if (bubble_.pending()) return close();
    setTalk(scene_.game.random.range(0, kIdleLines), kLineSeconds);
}

}  // namespace sixfold::shop
