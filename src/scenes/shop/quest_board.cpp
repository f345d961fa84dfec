/*
 * Fetches the quest list, keeps it sorted by id and draws it as tabs and rows. A reply runs
 * through requestQuest to showQuestMain, which hides the tabs and lets showQuestItem place them
 * again and fill the rows. A tap on a row and a click on its button both end in selectQuest, which
 * passes a claimable quest to the callback given at construction. Clicks on tabs and quests count
 * only while the scene is in MAIN.
 */
#include "scenes/shop/quest_board.h"

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "engine/ui/pointer_event.h"
#include "scenes/common/wallet.h"

namespace sixfold::quest {
namespace {

constexpr const char* kRowPrefix = "Quest_";
// Tabs stack downwards without gaps, so their places depend on which kinds occur: the first is at
// 340, the second at 220, the third at 100.
constexpr float kFirstTabY = 340, kTabSpacing = 120;
constexpr Color kChosenTab{255, 255, 0, 255}, kOtherTab{250, 225, 120, 125};

// A goal of 0 or less gives 0, which avoids a division by zero. The result may pass 1: 7 of 5
// gives 1.4.
double progressOf(const questStr& quest) {
    return quest.aCnt > 0 ? static_cast<double>(quest.aNow) / quest.aCnt : 0.0;
}

}  // namespace

QuestBoard::QuestBoard(sceneScp& scene, std::function<void(const questStr&)> claim)
    : scene_(scene),
      claim_(std::move(claim)),
      panelMain_(scene["panelMain"]),
      list_(panelMain_["View"], scene.prototype("QuestItem")) {
    relayRewardCards(list_.view(), panelMain_);
    relayQuestTaps();
    // The click handler copies kind, because the loop variable is gone by the time a tab is
    // clicked.
    for (int kind = 0; kind < kKinds; ++kind)
        scene.bind(numbered("clickBtnQuestKind", kind), [this, kind] { clickBtnQuestKind(kind); });
}

void QuestBoard::netQuest() {
    scene_.request("1000_quest.php", scene_.accountForm(), MAIN,
                   [this](const Reply& reply) { requestQuest(reply); });
}

void QuestBoard::requestQuest(const Reply& reply) {
    if (scene_.refusedToOpen(reply)) return;
    // The whole reply is read into a local first. If it is unreadable, the exception leaves the
    // wallet and the quests on the board as they were.
    QuestList list = readQuestList(reply, scene_.stores.mData);
    scene_.stores.mData = list.player;
    questData_ = std::move(list.quests);
    // Later steps rely on this order: the tabs follow the first occurrence of their kind, and the
    // rows keep list order within their group.
    sortAscQuestIdx(questData_);
    showQuestMain();
}

void QuestBoard::showQuestMain() {
    showWallet(panelMain_.show()["Top"], scene_.stores.mData);
    // showNowSide takes a shown tab as already placed, so all must be hidden first. Otherwise tabs
    // from the previous list would keep their old position and dot.
    for (int kind = 0; kind < kKinds; ++kind) tab(kind).hide();
    showQuestItem();
}

void QuestBoard::showQuestItem() {
    showNowSide();
    // The card of a reward would stay behind on the screen if its row went from under the finger.
    putAwayRewardCard(panelMain_);
    // These pointers lead into questData_ and hold only until the next reply replaces it, so
    // nothing may keep them beyond this drawing.
    const std::vector<const questStr*> rows = visibleQuests(questData_, nowKind_);
    list_.show(rows, [this](Node& row, const questStr* quest) { showQuestNewItem(row, *quest); });
}

void QuestBoard::showNowSide() {
    float y = kFirstTabY;
    for (const int kind : tabOrder(questData_)) {
        // On a mere change of tab the tabs are still shown, so they keep their places and only the
        // highlight below changes.
        if (tab(kind).shown()) continue;
        tab(kind).show().setPosition({0, y})["Dot"].show(checkQuestKindArchive(questData_, kind));
        y -= kTabSpacing;
    }
    for (int kind = 0; kind < kKinds; ++kind) {
        tab(kind)["On"].show(kind == nowKind_);
        tab(kind)["Text"].setColor(kind == nowKind_ ? kChosenTab : kOtherTab);
    }
}

void QuestBoard::showQuestNewItem(Node& row, const questStr& quest) {
    const Texts& texts = scene_.texts;
    row.setName(numbered(kRowPrefix, quest.idx));
    row["Top/Name"].setTextId(quest.name);
    row["Top/Kind"].setText("");
    row["Ex"].setText(texts.format(quest.ex, quest.aCnt));
    // Past the goal the fill stops at the bar's frame instead of spilling over the row; the count says all.
    setFill(row["Achieve"], progressOf(quest));
    row["Achieve/Cnt"].setText(texts.format(ENUM_UI::PAGETEXT, quest.aNow, quest.aCnt));

    // A state outside 0 to 2 leaves the button, the text and the cleared mark untouched. Of the
    // known ones, 0 shows text only, 1 the button only, and 2 the text and the mark.
    const bool known = quest.state >= QUEST_STATE::RUNNING && quest.state <= QUEST_STATE::CLEARED;
    if (known) {
        row["Btn"].show(quest.state == QUEST_STATE::CLAIMABLE);
        row["TextState"]
            .show(quest.state != QUEST_STATE::CLAIMABLE)
            .setTextId(quest.state == QUEST_STATE::CLEARED ? ENUM_UI::QUESTSTATE2 : ENUM_UI::QUESTSTATE0);
        row["State"].show(quest.state == QUEST_STATE::CLEARED);
    }
    // The handler keeps the id rather than the quest, since a reload would leave a reference
    // dangling.
    row["Btn"].onClick([this, idx = quest.idx](Node&) { selectQuest(idx); });
    showAttachments(scene_, row["Attach"], quest.idx, quest.rewards);
}

void QuestBoard::clickBtnQuestKind(int kind) {
    if (kind == nowKind_ || scene_.nowState != MAIN) return;
    scene_.playClick();
    nowKind_ = kind;
    // The new tab starts at its top instead of at the offset to which the previous one was
    // scrolled.
    list_.scroll().scrollToStart();
    showQuestItem();
}

void QuestBoard::relayQuestTaps() {
    // A finger that was reading about a reward does not mean to claim the quest.
    Node& area = list_.view();
    // Both handlers outlive this function, so they share the flag on the heap. Each press sets it
    // afresh, and the tap that follows reads where that press began.
    const auto onReward = std::make_shared<bool>(false);
    area.onPointer([&area, onReward](const PointerEvent& event) {
        if (event.phase == PointerEvent::Phase::Press)
            *onReward = itemAt(area, event.canvas, "Attach_") != nullptr;
    });
    relayTaps(area, kRowPrefix, [this, onReward](std::int64_t idx) {
        if (!*onReward) selectQuest(idx);
    });
}

void QuestBoard::selectQuest(std::int64_t idx) {
    if (scene_.nowState != MAIN) return;
    // The quest is looked up anew at each tap, so one that has left the list or is no longer
    // claimable is ignored. The id arrives as 64 bits and is narrowed to fit the int field.
    const questStr* quest = findRow(questData_, &questStr::idx, saturate(idx));
    if (!quest || quest->state != QUEST_STATE::CLAIMABLE) return;
    scene_.playClick();
    claim_(*quest);
}

Node& QuestBoard::tab(int kind) const {
    return panelMain_[numbered("Btn/BtnKind", kind)];
}

}  // namespace sixfold::quest
