/*
 * Draws the lobby from the shared record and event list, and lets stamina grow between loads.
 * player_ refers to the record in the stores, so the stamina counted here is what others read
 * there. showMain can be repeated after any change, since it builds the event icons anew, while
 * update runs from frame to frame.
 */
#include "scenes/main/lobby_screen.h"

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "scenes/common/wallet.h"

namespace sixfold::main {
namespace {

constexpr float kFirstEventX = -300, kEventSpacing = 120;

}  // namespace

LobbyScreen::LobbyScreen(Lobby& lobby, std::function<void(int)> selectEvent)
    : slideIn(lobby),
      hero(lobby),
      lobby_(lobby),
      player_(lobby.stores.mData),
      panel_(lobby["panelMain"]),
      selectEvent_(std::move(selectEvent)) {}

void LobbyScreen::showMain() {
    panel_.show();
    lobby_.loadImg();
    showWallet(panel_["Top"], player_);
    panel_["PanelBottom/BtnQuest/Dot"].show(lobby_.achieveQuest);
    panel_["PanelLeft/BtnPost/New"].show(player_.post > 0)["Text"].setNumber(player_.post);
    hero.show();
    showEvent();
}

void LobbyScreen::update() {
    slideIn.updateMainAction(hero.hasAppeared());
    updateStamina();
}

void LobbyScreen::updateStamina() {
    if (player_.stamina >= player_.stMax || player_.stTime <= 0) return;
    player_.stTime -= lobby_.deltaTime();
    if (player_.stTime > 0) return;
    // The clock restarts in full after each gain, and the gain stops at the maximum: 48 of 50 with
    // a gain of 5 gives 50. The clock then stands still until stamina is spent.
    player_.stTime = player_.stHealTime;
    player_.stamina = std::min(saturatingAdd(player_.stamina, player_.stHealAmount), player_.stMax);
    showWallet(panel_["Top"], player_);
}

void LobbyScreen::showEvent() {
    Node& row = panel_["Top/Event"].destroyChildren();
    float x = kFirstEventX;
    for (const eventData& event : lobby_.mEvent) {
        Node& icon = lobby_.spawn("eventItem", row, numbered("Event_", event.idx)).setPosition({x, 0});
        icon["Img"].setImage("02_image/099_icon/" + event.icon);
        icon["Text"].setTextId(event.iconName);
        icon["Dot"].show(event.kind == eventData::kBoard && event.rewardWaits());
        // Captures the id and not the event, because a new load replaces mEvent.
        icon.onClick([this, id = event.idx](Node&) { selectEvent_(id); });
        x += kEventSpacing;
    }
}

}  // namespace sixfold::main
