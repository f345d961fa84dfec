/*
 * Draws the chapters of the map and keeps the player's choice among them. The choice lives in the
 * shared stores, while the settings carry chapter and difficulty over to later visits. Both
 * showChapterItem and setAutoStage work on the stage list and so must run after readMap has filled
 * it.
 */
#include "scenes/play/chapter_map.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "engine/ui/pointer_event.h"

namespace sixfold::play {
namespace {

constexpr std::string_view kChapterPrefix = "Chapter_";
// Both arrays are indexed by chapter number minus 1. readMap caps chapterCnt at clientChapterCnt,
// which keeps the loop in showChapterItem inside them.
constexpr std::array<float, clientChapterCnt> cPosX{-515, -316, -186, 327, 300, 812};
constexpr std::array<float, clientChapterCnt> cPosY{90, -160, 302, 258, -150, 230};
constexpr Color kLockedTint{130, 130, 150, 255};

// One playable stage is enough to open a chapter; a chapter without listed stages counts as
// locked.
bool isOpen(int chapter, const std::vector<stageStr>& stages) {
    return std::ranges::any_of(
        stages, [=](const stageStr& stage) { return stage.chapter == chapter && stage.able == 1; });
}

}  // namespace

ChapterMap::ChapterMap(sceneScp& scene, const MapData& map, std::function<void()> open)
    : scene_(scene), stores_(scene.stores), map_(map), view_(scene["panelMain/View"]) {
    // The map does not scroll, so a release counts however far the finger has come.
    view_.onPointer([this, open = std::move(open)](const PointerEvent& event) {
        if (event.phase != PointerEvent::Phase::Release) return;
        const Node* item = itemAt(view_, event.canvas, kChapterPrefix);
        // The number comes back out of the name that showChapterItem gave the item: "Chapter_3"
        // selects 3. A release beside the items yields no number and leaves the old choice alone.
        const auto chapter = item ? numberAfter(kChapterPrefix, item->name()) : std::nullopt;
        if (!chapter) return;
        stores_.selectChapterIdx = saturate(*chapter);
        scene_.game.settings.saveInt(myPrefs::uLastChapter, stores_.selectChapterIdx);
        open();
    });
}

void ChapterMap::showChapterItem() {
    // The map is drawn again after each accepted reply, so the former items have to go first or
    // they would pile up.
    view_.show().destroyChildren();
    for (int i = 0; i < map_.chapterCnt; ++i) {
        const int chapter = i + 1;
        Node& item = scene_.spawn("ChapterItem", view_, numbered(kChapterPrefix, chapter));
        item.setPosition({cPosX[i], cPosY[i]});
        item["Top/Text"].setTextId(ENUM_UI::CHAPTER1 + i);
        item["Img"].setImage(numbered("02_image/001_world/", chapter));
        if (!isOpen(chapter, stores_.stageData)) setCovered(item["Img"].setColor(kLockedTint), true);
    }
}

bool ChapterMap::setAutoStage() {
    Settings& settings = scene_.game.settings;
    const int nowStage = stores_.mData.nowStage;
    if (settings.hasKey(myPrefs::uLastChapter)) {
        stores_.selectChapterIdx = settings.getInt(myPrefs::uLastChapter, kNone);
        stores_.selectDifficult = settings.getInt(myPrefs::uLastDifficult);
    } else {
        // Without a stored chapter, the one that holds nowStage is taken. If that stage is not
        // listed, selectChapterIdx keeps the value it had.
        const stageStr* next = findRow(stores_.stageData, &stageStr::idx, nowStage);
        if (next) stores_.selectChapterIdx = next->chapter;
        saveChoice();
    }
    if (stores_.selectChapterIdx == kNone) return false;

    // A stage still selected, as after a battle, is kept; otherwise nowStage takes its place.
    if (stores_.selectStageIdx == kNone) {
        settings.setInt(myPrefs::uLastStage, nowStage);
        stores_.selectStageIdx = nowStage;
    }
    // The stage's own record has the last word over the stored choice: with chapter 2 stored and a
    // selected stage of chapter 3, chapter 3 is selected and saved. A stage that is not listed
    // clears the whole choice, and the result is false.
    const stageStr* stage = selectedStage(stores_);
    stores_.selectChapterIdx = stage ? stage->chapter : kNone;
    stores_.selectDifficult = stage ? stage->difficult : 0;
    saveChoice();
    if (stores_.selectChapterIdx == kNone) stores_.selectStageIdx = kNone;
    return stores_.selectChapterIdx != kNone;
}

void ChapterMap::saveChoice() {
    scene_.game.settings.setInt(myPrefs::uLastChapter, stores_.selectChapterIdx);
    scene_.game.settings.saveInt(myPrefs::uLastDifficult, stores_.selectDifficult);
}

}  // namespace sixfold::play
