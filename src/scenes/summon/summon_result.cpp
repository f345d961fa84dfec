/*
 * Takes a summon reply through to the grid of rewards and back to the main state. A reply that is
 * not refused updates the wallet and the free pools, then opens the popup, fills the grid and
 * hands the same rewards to the arrival. From then on a frame handler of POP_RESULT fades the
 * cells in one after another. OK and the back key close it alike.
 */
#include "scenes/summon/summon_result.h"

#include "core/scene/widgets.h"
#include "scenes/common/wallet.h"

namespace sixfold::summon {
namespace {

constexpr int kColumns = 6;
// In seconds: before the first cell, from one cell to the next, and for one to land.
constexpr float kDealDelay = 0.3F, kDealStep = 0.08F, kLanding = 0.22F;

}  // namespace

// gridHome_ is read from grid_, and grid_ from popResult_, so these members must stay declared in
// this order.
SummonResult::SummonResult(sceneScp& scene, FreePools& pools, Arrival& arrival, std::function<void()> closed)
    : scene_(scene),
      pools_(pools),
      arrival_(arrival),
      closed_(std::move(closed)),
      popResult_(scene["popResult"]),
      grid_(popResult_["View"], scene.prototype("GetItem"), kColumns),
      gridHome_(grid_.view().position()) {
    scene.bind("clickBtnResultOk", [this] { clickBtnResultOk(); });
    scene.onBackKey(POP_RESULT, [this] { clickBtnResultOk(); });
    // During the announcement no time passes, but deal still runs and keeps the cells invisible.
    scene.onStateFrame(POP_RESULT, [this] { deal(arrival_.announcing() ? 0 : scene_.deltaTime()); });
}

void SummonResult::requestSummonResult(const Reply& reply) {
    if (scene_.refused(reply)) return;
    const Reply data = reply["data"][0];
    mainstr player = data.read(walletFields(), scene_.stores.mData);
    // The reply is read into copies first, so an exception part way leaves wallet and pools as
    // they were. Copying the pools also keeps max and reTime, which are not read here.
    FreePools pools = pools_;
    int number = 1;
    for (FreePool& pool : pools) {
        pool.cnt = data.numbered("s{0}Cnt", number).integer();
        pool.time = data.numbered("s{0}Time", number).integer();
        ++number;
    }
    const int getEpicSoul = data["getEpic"].integer();
    std::vector<Reward> rData;
    for (const Reply& row : reply["result"]) rData.push_back(readReward(row, {.gIdx = true}));

    scene_.stores.mData = std::move(player);
    pools_ = pools;
    scene_.setState(POP_RESULT);
    showSummonResult(rData, getEpicSoul);
}

void SummonResult::showSummonResult(const std::vector<Reward>& rData, int getEpicSoul) {
    popResult_.show()["Bonus"].setText(
        getEpicSoul > 0 ? scene_.texts.format(ENUM_UI::SUMMONRESULT2, getEpicSoul) : "");
    showResultGetList(rData);
    arrival_.present(rData);
    dealingTime_ = -kDealDelay;
}

void SummonResult::showResultGetList(const std::vector<Reward>& rData) {
    grid_.rebuild(rData.size(), [&](Node& cell, std::size_t i) {
        cell.setName(formatText("get_{0}", i));
        showRewardCell(cell, scene_.texts, rData[i]);
        cell["Shine"].show(rData[i].gType == REWARD_TYPE::HERO);
    });
    grid_.scroll().scrollToStart();
    grid_.view()["Scrollbar"].show(grid_.scroll().scrollable());

    // A single row stands in the middle of the light.
    const auto gaps = static_cast<float>(kColumns - std::ssize(rData));
    // Two rewards leave four gaps and move the grid right by two cell widths; seven give -1 and
    // put it back home.
    const Vec2 cell = scene_.prototype("GetItem").size();
    grid_.view().setPosition(gridHome_ + (gaps >= 0 ? Vec2{gaps, -1} * cell / 2.0F : Vec2{0}));
}

void SummonResult::deal(float seconds) {
    dealingTime_ += seconds;
    // The third cell starts 0.46 seconds in and has landed at 0.68. Until its turn a cell's age is
    // negative, which the clamp turns into opacity 0 and a Pot of double size.
    float age = dealingTime_;
    for (const auto& cell : grid_.content().children()) {
        const float landed = std::clamp(age / kLanding, 0.0F, 1.0F);
        cell->setOpacity(landed);
        (*cell)["Pot"].setScale(Vec2{1 + (1 - landed) * (1 - landed)});
        age -= kDealStep;
    }
}

void SummonResult::clickBtnResultOk() {
    scene_.playClick();
    popResult_.hide();
    scene_.setState(MAIN);
    // Called last, so that a state set by the callback is not overwritten by MAIN.
    closed_();
}

}  // namespace sixfold::summon
