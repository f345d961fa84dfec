/*
 * Fills the result panel after a battle and leads out of it. A test battle gets the title and the
 * glory mark; a stage battle adds units, heroes, and either rewards after a victory or advice
 * after a defeat. It reads the stores as well as the report, so the reply must have been stored
 * before: the stage to look up and the wealth that a retry is measured against come from there.
 */
#include "scenes/battle/hud/result_screen.h"

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "engine/skeleton/skeleton.h"
#include "scenes/battle/hud/battle_exits.h"
#include "scenes/battle/hud/defeat_advice.h"
#include "scenes/battle/hud/hero_pictures.h"
#include "scenes/battle/hud/retry.h"
#include "scenes/common/entry_cost.h"
#include "scenes/common/pictures.h"

namespace sixfold::battle {
namespace {

constexpr int kFullAffection = 10000;
constexpr float kLinePitch = 30;

void playOutcome(Node& figure, const std::string& classImage, bool won) {
    // Classes 15 and 20 load a skeleton with a suffix: 15 gives 02_image/041_unit_ani/15/unit15_0,
    // while 3 gives 02_image/041_unit_ani/3/unit3.
    const bool crew = classImage == "15" || classImage == "20";
    Skeleton* skeleton =
        figure.setSkeleton(formatText("02_image/041_unit_ani/{0}/unit{0}{1}", classImage, crew ? "_0" : ""));
    if (!skeleton) return;
    skeleton->setAnimation(won ? "victory" : "die", false);
    // Queued behind the cheering, so winners go on idling once it ends; after a defeat nothing
    // follows the one animation.
    if (won) skeleton->addAnimation("waiting", true, 0);
}

// Searches from the back, so of several rows with the same index the last one counts. Gives null
// when no row matches.
const stageStr* foughtStage(const Stores& stores) {
    const auto row =
        std::find_if(stores.stageData.rbegin(), stores.stageData.rend(),
                     [&](const stageStr& listed) { return listed.idx == stores.selectStageIdx; });
    return row == stores.stageData.rend() ? nullptr : &*row;
}

}  // namespace

ResultScreen::ResultScreen(battle& scene)
    : scene_(scene), panel_(scene["panelResult"]), reveals_(scene, scene["heroPopView"]) {
    scene.bind("clickBtnEnd", [this] { clickBtnEnd(); });
    scene.onBackKey(SCENE_STATE::RESULT, [this] { clickBtnEnd(); });
    // The soldiers wait with their cheering until the new heroes have been greeted.
    scene.onStateFrame(SCENE_STATE::RESULT, [this] { panel_["UnitView"].show(!reveals_.bPopHero()); });
}

void ResultScreen::showResultTest() {
    scene_["panelMain"].hide();
    panel_.show()["Title/Text"].setTextId(won() ? ENUM_UI::WINRESULT : ENUM_UI::LOSERESULT);
    panel_["Glory"].show(won());
}

void ResultScreen::showResult(const BattleReport& report) {
    showResultTest();
    for (const char* part : {"Frames", "Text1", "Text2", "Text3"}) panel_[part].show();
    showResultUnitList(report);
    showResultHeroList(report);
    won() ? showResultRewardList(report) : showResultNoticeList();
    stageRecodeData(report);
}

// Showing the view is part of this, so of the rewards and the notices just the one asked for is
// revealed.
ListView ResultScreen::listOf(std::string_view view, std::string_view item) const {
    ListView list(panel_[view].show(), scene_.prototype(item));
    list.scroll().scrollToStart();
    return list;
}

void ResultScreen::showResultUnitList(const BattleReport& report) {
    const Texts& texts = scene_.texts;
    listOf("UnitView", "UnitItem").show(report.uReward, [&](Node& cell, const unitReward& gain) {
        cell.setName(numbered("uResult_", gain.uIdx));
        cell["Name"].setText(
            texts.format(ENUM_UI::UNITNAME, texts.getText(gain.hName), texts.getText(gain.cName)));
        playOutcome(cell["Unit/Ani"], gain.cImg, won());
        // nLv is the level before the gain: 9 with a gain of 2 shows 9 and 11.
        const bool rose = gain.pLv >= 1;
        cell["LevelUp"].show(rose);
        cell["Unit/Data/Lv"].setText(
            rose ? texts.format(ENUM_UI::UR1, gain.nLv, saturatingAdd(gain.nLv, gain.pLv))
                 : texts.format(ENUM_UI::UR2, gain.nLv));
        cell["Unit/Data/Exp"].setText(texts.format(ENUM_UI::UR3, gain.pExp));
    });
}

void ResultScreen::showResultHeroList(const BattleReport& report) {
    const Battlefield& field = scene_.field;
    std::vector<heroAff> changes = report.hAff;
    // Heroes that the field doesn't know are dropped first, because the code that fills a cell
    // dereferences the result of findHero.
    std::erase_if(changes, [&](const heroAff& change) { return !field.findHero(change.hIdx); });
    listOf("HeroView", "HeroItem").show(changes, [&](Node& cell, const heroAff& change) {
        const bool injured = findRow(report.hHurt, &heroHurt::hIdx, change.hIdx) != nullptr;
        showHero(cell.setName(numbered("hResult_", change.hIdx)), *field.findHero(change.hIdx), change,
                 injured);
    });
}

void ResultScreen::showHero(Node& cell, const hero& subject, const heroAff& change, bool injured) const {
    // A hero whose affection even a victory leaves unchanged looks worn, unless it is already
    // full: no change at 9000 gives the worn picture, at 10000 the fresh one. After a defeat, no
    // change keeps the fresh one.
    const bool unmovedByVictory = change.pAff == 0 && change.nowAff < kFullAffection && won();
    showPicture(cell["Img"], kHeroBusts, pictureOf(subject, change.pAff < 0 || unmovedByVictory));
    cell["Img/Hurt"].show(injured || subject.health > 0);

    const bool moved = change.pAff != 0;
    // With both lines shown, health stands at 15 and affection at -15; a single line stands at 0.
    const float apart = injured && moved ? kLinePitch / 2 : 0;
    Node& data = cell["Data"].show(injured || moved);
    data["Health"].show(injured).setPosition({0, apart});
    data["Aff"].show(moved).setPosition({0, -apart});
    data["Aff"].setText(
        scene_.texts.format(change.pAff > 0 ? ENUM_UI::HR2 : ENUM_UI::HR3, change.pAff / 100.0));
}

void ResultScreen::showResultRewardList(const BattleReport& report) {
    listOf("RewardView", "RewardItem").rebuild(report.rData.size(), [&](Node& cell, std::size_t index) {
        const Reward& reward = report.rData[index];
        cell.setName(numbered("Reward_", static_cast<std::int64_t>(index)));
        cell["Pot"].show(showRewardPicture(cell["Pot/Img"], reward.gType, reward.gImg));
        std::string text = rewardName(scene_.texts, reward.gName);
        if (reward.gType != REWARD_TYPE::HERO)
            text += "\n" + scene_.texts.format(ENUM_UI::COUNT, reward.gAmount);
        cell["Text"].setText(std::move(text));
    });
    reveals_.showHeroesOf(report.rData);
}

void ResultScreen::showResultNoticeList() {
    listOf("NoticeView", "NoticeItem")
        .show(weaknessesOf(scene_.stores.handOver), [](Node& cell, Weakness weakness) {
            // SoldierTier is 1 and so takes the text after LR1; a new Weakness needs its text at
            // the matching place.
            const int number = static_cast<int>(weakness);
            cell.setName(numbered("Notice_", number))["Text"].setTextId(ENUM_UI::LR1 + number);
        });
}

void ResultScreen::stageRecodeData(const BattleReport& report) {
    const Stores& stores = scene_.stores;
    Node& record = panel_["Etc"].show(stores.playKind == PLAY_KIND::STAGE);
    record["GetGold"].setNumber(report.getGold);
    // A rank of 0 or less leaves the text untouched; rank 2 takes the text two after CLEARRANK.
    if (report.rank >= 1) record["Rank"].setTextId(saturatingAdd(ENUM_UI::CLEARRANK, report.rank));

    const stageStr* fought = foughtStage(stores);
    Node& need = panel_["Need"].show(fought != nullptr);
    // A stage that is not listed has no cost to show and doesn't cover the retry button; the
    // tutorial still can.
    const bool affordable = !fought || showEntryCost(need, *fought, stores.mData);
    setCovered(panel_["Btn/BtnRetake"], !affordable || tutorialForbidsRetry(scene_.game));
}

// The button and the back key both end here, and leaveForStageMap decides whether a story comes
// first.
void ResultScreen::clickBtnEnd() {
    panel_.hide();
    leaveForStageMap(scene_);
}

}  // namespace sixfold::battle
