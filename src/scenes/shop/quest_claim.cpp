/*
 * Claims one quest, shows its rewards in a pop-up and reloads the board once that is closed.
 * netQuestResult sends the claim, and requestQuestResult stores the new wallet, opens the pop-up
 * and starts the hero announcements. The claim reply supplies only the wallet and the rewards; the
 * changed quest states come with the reload in clickBtnPopComplete.
 */
#include "scenes/shop/quest_claim.h"

#include <algorithm>

#include "core/text_format.h"
#include "scenes/common/pictures.h"

namespace sixfold::quest {
namespace {

constexpr float kNarrowWidth = 640, kFrameHeight = 500, kFrameMargin = 40;
constexpr int kNarrowColumns = 3;

}  // namespace

// The back key runs the same handler as the button, so neither way of closing the pop-up can skip
// the reload.
QuestClaim::QuestClaim(sceneScp& scene, QuestBoard& board)
    : scene_(scene), board_(board), popComplete_(scene["popComplete"]), reveals_(scene, scene["heroView"]) {
    scene.bind("clickBtnPopComplete", [this] { clickBtnPopComplete(); });
    scene.onBackKey(POP_COMPLETE, [this] { clickBtnPopComplete(); });
}

void QuestClaim::netQuestResult(const questStr& quest) {
    scene_.request("1010_quest_complete.php", scene_.accountForm().add("qIdx", quest.idx), MAIN,
                   [this](const Reply& reply) { requestQuestResult(reply); });
}

void QuestClaim::requestQuestResult(const Reply& reply) {
    if (scene_.refused(reply)) return;
    // Wallet and rewards are both read before either is used, and the old wallet is the base for
    // fields that the reply does not replace.
    const QuestPrize prize = readQuestPrize(reply, scene_.stores.mData);
    scene_.stores.mData = prize.player;
    // The board still shows the quest as it was; the reload after the rewards brings it up to date.
    board_.showQuestMain();
    // Leaving MAIN makes the board ignore taps on tabs and quests while the pop-up is open.
    scene_.setState(POP_COMPLETE);
    showQuestComplete(prize.rewards);
    reveals_.showHeroesOf(prize.rewards);
}

void QuestClaim::showQuestComplete(const RewardSlots& gData) {
    popComplete_.show();
    // Only filled slots count, so the frame is sized for the cells that really appear.
    const auto given = std::ranges::count_if(gData, [](const Reward& reward) { return !reward.empty(); });
    setQuestCompleteBase(static_cast<int>(given));
    showResultGetList(gData);
    popComplete_["Back/TextTop/Text"].setTextId(ENUM_UI::QUESTREWARD);
    popComplete_["Back/Btn/Text"].setTextId(ENUM_UI::CONFIRM);
}

// Up to three columns the frame keeps its width of 640; beyond that it follows the row plus a
// margin. With cells 200 wide, four rewards make a row of 800 in a frame of 840.
void QuestClaim::setQuestCompleteBase(int columns) {
    const float cell = scene_.prototype("GetItem").size().x;
    const float row = cell * static_cast<float>(columns);
    Node& back = popComplete_["Back"];
    back.setSize({columns > kNarrowColumns ? row + kFrameMargin : kNarrowWidth, kFrameHeight});
    back["View"].setSize({row, scene_.prototype("GetItem").size().y});
}

void QuestClaim::showResultGetList(const RewardSlots& gData) {
    Node& grid = popComplete_["Back/View"];
    // Cells of the previous claim must go first, or the new ones would be added to them.
    grid.destroyChildren();
    // Cells are named by slot, not by position: if only slots 0 and 2 are filled, they are get_0
    // and get_2.
    for (std::size_t slot = 0; slot < gData.size(); ++slot) {
        if (gData[slot].empty()) continue;
        showRewardCell(scene_.spawn("GetItem", grid, formatText("get_{0}", slot)), scene_.texts, gData[slot]);
    }
    centreRow(grid, scene_.prototype("GetItem").size().x);
}

void QuestClaim::clickBtnPopComplete() {
    scene_.playClick();
    popComplete_.hide();
    scene_.setState(MAIN);
    board_.netQuest();
}

}  // namespace sixfold::quest
