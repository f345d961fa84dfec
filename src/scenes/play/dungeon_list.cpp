/*
 * Builds a card for each kind of dungeon in the stage list and keeps its countdown running.
 * showDungeon has to create the cards before it fills in costs and countdowns, because cardOf
 * finds them by name. In the DUNGEON state each frame then changes the passes and times in the
 * player's shared record and redraws the countdown texts. A tap puts the kind into the stores,
 * hides the panel and hands over to the open callback.
 */
#include "scenes/play/dungeon_list.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/scene/relays.h"
#include "core/scene/widgets.h"
#include "scenes/common/entry_cost.h"
#include "scenes/play/scene_state.h"

namespace sixfold::play {
namespace {

constexpr std::string_view kCardPrefix = "Dungeon_";
constexpr int clientDungeonCnt = 3;
constexpr float kHalfCardWidth = 250;
constexpr int kCostsStamina = 0;
/// The cost type of the one dungeon whose card names its loot.
constexpr int kCaptionedCost = 2;

/// The passes of one dungeon in the player's record.
struct PassFields {
    int mainstr::*pass;
    int mainstr::*max;
    double mainstr::*time;
};

// Ordered by dungeon kind, which counts from 1: kind 1 uses the first entry.
constexpr std::array<PassFields, clientDungeonCnt> kPasses{{
    {&mainstr::d1Pass, &mainstr::d1Max, &mainstr::d1Time},
    {&mainstr::d2Pass, &mainstr::d2Max, &mainstr::d2Time},
    {&mainstr::d3Pass, &mainstr::d3Max, &mainstr::d3Time},
}};

void countDown(mainstr& player, const PassFields& fields, float seconds) {
    int& pass = player.*fields.pass;
    double& time = player.*fields.time;
    if (pass >= player.*fields.max) return;
    time -= seconds;
    if (time > 0) return;
    time = ++pass < player.*fields.max ? player.dPTime : 0;
}

std::string countdownText(const Texts& texts, const mainstr& player, const PassFields& fields) {
    if (player.*fields.pass >= player.*fields.max) return {};
    const double time = player.*fields.time;
    // Below one second the update notice replaces the time; a full dungeon has already returned an
    // empty text.
    if (time >= 1) return texts.format(ENUM_UI::DTIME, texts.getTimeStringSimple(time));
    return "\n" + coloured(texts.getText(ENUM_UI::UPDATE), "#00FF00");
}

}  // namespace

DungeonList::DungeonList(sceneScp& scene, const MapData& map, std::function<void()> open)
    : scene_(scene),
      player_(scene.stores.mData),
      map_(map),
      panel_(scene["panelDungeon"]),
      cards_(panel_["View"], scene.prototype("DungeonItem")) {
    scene.onStateFrame(DUNGEON, [this] { dungeonUpdateTimer(); });
    relayTaps(cards_.view(), std::string(kCardPrefix), [this, open = std::move(open)](std::int64_t kind) {
        scene_.stores.selectDungeon = saturate(kind);
        panel_.hide();
        open();
    });
}

void DungeonList::showDungeon() {
    panel_.show();
    scene_["panelMain/View"].hide();
    showDungeonItem();
    showFreePasses();
    showEntryCosts();
    showCountdowns();
}

void DungeonList::showDungeonItem() {
    entrances_.clear();
    for (const stageStr& floor : scene_.stores.stageData) {
        // Keeps the first listed floor of each kind, so kinds 1, 1, 2, 3, 3 give three entrances.
        // This leans on the order of the stage list, which readMap leaves unsorted in dungeon
        // mode.
        if (!findRow(entrances_, &stageStr::kind, floor.kind)) entrances_.push_back(floor);
    }
    cards_.show(entrances_, [](Node& card, const stageStr& floor) {
        // The name is the key to the card: cardOf looks it up, and the tap relay reads the kind
        // from it.
        card.setName(numbered(kCardPrefix, floor.kind));
        card["Top/Text"].setTextId(floor.name);
        card["Back"].setImage(numbered("02_image/053_ui_back/d", floor.kind));
        card["Ex"].show(floor.nType == kCaptionedCost);
    });
    cards_.scroll().scrollToStart();

    // The strip starts at its left edge, so it moves to centre fewer cards than fill it.
    const auto missing = std::max<std::ptrdiff_t>(clientDungeonCnt - std::ssize(entrances_), 0);
    // Two cards leave one missing and shift the strip by 250; three or more leave it at 0.
    cards_.view().setPosition({static_cast<float>(missing) * kHalfCardWidth, cards_.view().position().y});
}

void DungeonList::showFreePasses() {
    const std::string count = std::to_string(player_.freePass);
    panel_["FreePass/Cnt"].setText(player_.freePass < map_.terms.fpMax ? count : coloured(count, "#00FF00"));
}

void DungeonList::showEntryCosts() {
    for (const stageStr& floor : entrances_) {
        const auto supply = entrySupply(player_, floor.nType);
        if (!supply) continue;
        // Only stamina is charged by nCnt. A floor with nCnt 5 needs 5 stamina, but just 1 of any
        // other supply.
        const bool affordable = supply->covers(floor.nType == kCostsStamina ? floor.nCnt : 1);
        Node& card = cardOf(floor);
        card["UseImg"].setImage(kWealthIcons, supply->icon);
        card["Use"].setText(entryCountText(supply->held, supply->cap, affordable));
    }
}

// The cards' counts stay as the map's reply left them until the next one: only the countdowns move.
void DungeonList::dungeonUpdateTimer() {
    // All three dungeons count down, whether or not they have a card.
    for (const PassFields& fields : kPasses) countDown(player_, fields, scene_.deltaTime());
    showCountdowns();
}

void DungeonList::showCountdowns() {
    for (const stageStr& floor : entrances_) {
        // Widened before the subtraction, so that even the smallest int cannot overflow. A kind
        // without an entry in kPasses gets no countdown text.
        const PassFields* fields = elementAt(kPasses, std::int64_t{floor.kind} - 1);
        if (fields) cardOf(floor)["Time"].setText(countdownText(scene_.texts, player_, *fields));
    }
}

Node& DungeonList::cardOf(const stageStr& floor) const {
    return cards_.content()[numbered(kCardPrefix, floor.kind)];
}

}  // namespace sixfold::play
