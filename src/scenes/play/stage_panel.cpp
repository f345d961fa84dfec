/*
 * Runs the STAGE state of the map: a list of stages or floors, difficulty tabs and the detail
 * page. The selection lives in the shared stores, so each handler changes it there first and then
 * redraws from it. open and a change of tab rebuild everything through showStage, while a tap on
 * an item only goes through showSelection. Dungeon mode decides in nearly every method whether
 * chapter and difficulty or the dungeon's kind determine what is shown.
 */
#include "scenes/play/stage_panel.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "scenes/play/scene_state.h"

namespace sixfold::play {
namespace {

// Joins an item to its stage: showStageItem builds the node name from it, and the tap relay,
// showSelection and open find the stage or node by it. All of them must use the same prefix.
constexpr std::string_view kStagePrefix = "Stage_";
constexpr int kDifficulties = 3;
// A dungeon's list also takes the room of the tabs.
constexpr float kStageListHeight = 736, kFloorListHeight = 830;

}  // namespace

StagePanel::StagePanel(sceneScp& scene, const MapData& map)
    : scene_(scene),
      stores_(scene.stores),
      panel_(scene["panelStage"]),
      list_(panel_["View"], scene.prototype("StageItem")),
      detail_(scene, map) {
    for (int difficult = 0; difficult < kDifficulties; ++difficult) {
        // The number is captured by value, because the handler runs long after the loop variable
        // is gone.
        scene.bind(numbered("clickBtnStageDiff", difficult), [=, this] { clickBtnStageDiff(difficult); });
    }
    scene.bind("clickBtnStageBack", [this] { clickBtnStageBack(); });
    scene.onBackKey(STAGE, [this] { clickBtnStageBack(); });
    relayTaps(list_.view(), std::string(kStagePrefix), [this](std::int64_t idx) {
        // The tap delivers a 64-bit number, which has to be narrowed to the store's type.
        stores_.selectStageIdx = saturate(idx);
        showSelection();
    });
}

void StagePanel::open() {
    // A floor kept from the last battle must not be offered under another dungeon's name.
    const stageStr* kept = selectedStage(stores_);
    if (kept && !isListed(*kept)) stores_.selectStageIdx = kNone;

    scene_.setState(STAGE);
    list_.scroll().scrollToStart();
    showStage();
    // The item can be looked up only after showStage has built the list. If nothing is selected,
    // no node is found and the list stays at its start.
    const Node* selected = list_.content().find(numbered(kStagePrefix, stores_.selectStageIdx));
    if (selected) list_.scroll().reveal(*selected);
}

bool StagePanel::isListed(const stageStr& stage) const {
    // Floors are matched by kind alone; the difficulty chosen for chapters plays no part.
    if (inDungeonMode(stores_)) return stage.kind == stores_.selectDungeon;
    return stage.chapter == stores_.selectChapterIdx && stage.difficult == stores_.selectDifficult;
}

void StagePanel::showStage() {
    const bool dungeon = inDungeonMode(stores_);
    panel_.show()["BtnBack"].show(!dungeon);
    scene_["panelMain/View"].hide();
    // Dungeons and chapters count from 1, hence the minus 1: chapter 1 gives CHAPTER1 itself,
    // chapter 3 the id two further on.
    panel_["Title/Text"].setTextId(dungeon ? saturatingAdd(ENUM_UI::DUNGEON1 - 1, stores_.selectDungeon)
                                           : saturatingAdd(ENUM_UI::CHAPTER1 - 1, stores_.selectChapterIdx));
    list_.view().setSize({list_.view().size().x, dungeon ? kFloorListHeight : kStageListHeight});
    showDifficult();
    showStageList();
    showSelection();
}

void StagePanel::showDifficult() {
    for (int difficult = 0; difficult < kDifficulties; ++difficult) {
        // The first difficulty has a tab in every chapter, even one without stages; the others
        // need at least one stage in stageData.
        const bool offered =
            difficult == 0 || std::ranges::any_of(stores_.stageData, [&](const stageStr& stage) {
                return stage.chapter == stores_.selectChapterIdx && stage.difficult == difficult;
            });
        Node& tab = panel_[numbered("Difficult/Btn", difficult)];
        tab.show(offered && !inDungeonMode(stores_));
        setCovered(tab, difficult != stores_.selectDifficult);
    }
}

void StagePanel::showStageList() {
    std::vector<const stageStr*> stages;
    for (const stageStr& stage : stores_.stageData) {
        if (isListed(stage)) stages.push_back(&stage);
    }
    list_.show(stages, [this](Node& item, const stageStr* stage) { showStageItem(item, *stage); });
}

void StagePanel::showStageItem(Node& item, const stageStr& stage) const {
    const Texts& texts = scene_.texts;
    item.setName(numbered(kStagePrefix, stage.idx));
    Node& textRank = item["TextRank"];
    if (inDungeonMode(stores_)) {
        setTextLine(item["Name"], texts.getText(stage.name), 1.5F);
        textRank.setText(difficultyName(texts, stage)).setPosition({textRank.position().x, 0});
        item["Rank"].hide();
    } else {
        const auto name = formatText("<color=#FAE178>{0}</color>\n{1}", stageNumber(texts, stage),
                                     texts.getText(stage.name));
        setTextLine(item["Name"], name, 2);
        // The caption needs a rank as well as an attempt. The rank text beside it needs only the
        // attempt, as rankName is empty below rank 1.
        textRank.show(stage.tryCnt != 0 && stage.rank >= 1);
        item["Rank"].show(stage.tryCnt != 0).setText(rankName(texts, stage));
    }
    // Marks a stage that is open but has neither an attempt nor a win.
    item["New"].show(stage.able == 1 && stage.tryCnt == 0 && stage.win == 0);
    setCovered(item, stage.able != 1);
}

void StagePanel::showSelection() {
    list_.select(numbered(kStagePrefix, stores_.selectStageIdx));
    detail_.showStageDetail();
}

void StagePanel::clickBtnStageDiff(int difficult) {
    // Tapping the current tab must not go on, or it would clear the selection and rebuild the list
    // for nothing.
    if (inDungeonMode(stores_) || stores_.selectDifficult == difficult) return;
    stores_.selectDifficult = difficult;
    scene_.game.settings.saveInt(myPrefs::uLastDifficult, difficult);
    scene_.playClick();
    // The selected stage belongs to the difficulty being left. It is cleared before showStage,
    // which draws both the list and the detail from it.
    stores_.selectStageIdx = kNone;
    showStage();
}

void StagePanel::clickBtnStageBack() {
    scene_.playClick();
    panel_.hide();
    stores_.selectStageIdx = kNone;
    // showStage hides BtnBack for a dungeon, but the back key still leads here. This way out
    // returns to the dungeon panel and leaves the remembered chapter and stage alone.
    if (inDungeonMode(stores_)) {
        scene_["panelDungeon"].show();
        scene_.setState(DUNGEON);
        return;
    }
    scene_["panelMain/View"].show();
    stores_.selectChapterIdx = kNone;
    scene_.game.settings.setInt(myPrefs::uLastStage, kNone);
    scene_.game.settings.saveInt(myPrefs::uLastChapter, kNone);
    scene_.setState(MAIN);
}

}  // namespace sixfold::play
