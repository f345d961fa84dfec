/*
 * Fills the detail page for whichever stage the stores hold as selected. showStageDetail is the
 * only public way in: it looks the stage up anew on each call, then hands it to the private show
 * methods, which read units and drops from the shared MapData. Dungeon mode changes much of the
 * page: a floor shows no stage number, gold, experience or rank, and its drop chances are worked
 * out from weights. Three list views are refilled on each call, and the rank reward is a single
 * item spawned by hand.
 */
#include "scenes/play/stage_detail.h"

#include "core/numbers.h"
#include "core/scene/widgets.h"
#include "scenes/common/entry_cost.h"
#include "scenes/common/pictures.h"
#include "scenes/common/reward.h"

namespace sixfold::play {
namespace {

constexpr int unitCol = 2;
constexpr int kStagesPerChapter = 8;
constexpr int kBestRank = 4;

/// Where the drop list stands. A floor has no other rewards, so its list takes their room.
struct DropListPlace {
    Vec2 caption, centre, size;
};
constexpr DropListPlace kStageDrops{{0, 155}, {0, 5}, {360, 270}};
constexpr DropListPlace kFloorDrops{{0, 235}, {0, -15}, {360, 460}};

constexpr Vec2 kHeroNamePlace{30, 0};
/// The wins and losses stand this far left when the rank is beside them.
constexpr float kRecordShift = -60;

void moveToX(Node& node, float x) {
    node.setPosition({x, node.position().y});
}

void centreVertically(Node& node) {
    node.setPosition({node.position().x, 0});
}

// A name of kNone leaves the item's name text as it is. The pot is shown only if showRewardPicture
// reports success.
void showReward(Node& item, int type, int name, const std::string& image) {
    if (name != kNone) item["Name"].setTextId(name);
    item["Pot"].show(showRewardPicture(item["Pot/Img"], type, image));
}

/// A weight's share of the whole in percent, cut off after one decimal.
float shareOf(int weight, std::int64_t total) {
    // Without this, weights that add up to zero would divide zero by zero and put a NaN on the
    // page.
    if (total == 0) return 0;
    // The factor 1000 keeps one decimal through the cut: weight 1 of 3 gives 333.3, then 333, then
    // 33.3. Three such shares add up to 99.9, not 100.
    return static_cast<float>(wholePart(static_cast<float>(weight) / static_cast<float>(total) * 1000)) / 10;
}

}  // namespace

std::string stageNumber(const Texts& texts, const stageStr& stage) {
    // Numbers that divide evenly by 8 are the last of their chapter, so remainder 0 is shown as 8:
    // number 10 gives place 2, number 16 gives place 8.
    const int place = stage.number % kStagesPerChapter;
    return texts.format(ENUM_UI::STAGENUM, stage.chapter, place == 0 ? kStagesPerChapter : place);
}

std::string difficultyName(const Texts& texts, const stageStr& stage) {
    // Difficulties count from 0, so 0 is DIFFICULT1 itself and 2 is the text two ids after it.
    return texts.getText(saturatingAdd(ENUM_UI::DIFFICULT1, stage.difficult));
}

std::string rankName(const Texts& texts, const stageStr& stage) {
    // Ranks count from 1, so rank 1 reads the text right after CLEARRANK.
    return stage.rank >= 1 ? texts.getText(saturatingAdd(ENUM_UI::CLEARRANK, stage.rank)) : "";
}

// Members are initialised in the order the class declares them. page_ has to stay declared ahead
// of the three lists, which look up their views through it.
StageDetail::StageDetail(sceneScp& scene, const MapData& map)
    : scene_(scene),
      texts_(scene.texts),
      map_(map),
      page_(scene["panelStage/Detail/Stage"]),
      myUnits_(page_["UnitInfo/MyView"], scene.prototype("UnitItem"), unitCol),
      enemyUnits_(page_["UnitInfo/EnemyView"], scene.prototype("UnitItem"), unitCol),
      drops_(page_["Get/View"], scene.prototype("GetItem")) {}

void StageDetail::showStageDetail() {
    const stageStr* stage = selectedStage(scene_.stores);
    page_.show(stage != nullptr);
    scene_["panelStage/Detail/TextNo"].show(stage == nullptr);
    if (!stage) return;

    // The lists are reused from stage to stage, so without this a new stage would open at the
    // scroll position left by the former one.
    for (ListView* list : {&myUnits_, &enemyUnits_, &drops_}) list->scroll().scrollToStart();
    showTitle(*stage);
    showMyUnitItem();
    showEnemyUnitItem(*stage);
    showRewards(*stage);
    showRecord(*stage);
    // Called on its own line because it has two jobs: it fills the cost and tells whether it can
    // be paid. Moved into the condition below, it would be skipped for a stage whose able is not
    // 1, and the cost of the former stage would stay on the page.
    const bool affordable = showEntryCost(page_["Need"], *stage, scene_.stores.mData);
    setCovered(page_["BtnPlay"], stage->able != 1 || !affordable);
}

void StageDetail::showTitle(const stageStr& stage) {
    const std::string name = texts_.getText(stage.name);
    page_["Top/Name"].setText(inDungeonMode(scene_.stores)
                                  ? name
                                  : formatText("<color=#FAE178>{0}  </color><color=#FFFFFF>{1}</color>",
                                               stageNumber(texts_, stage), name));
    page_["Top/Diff"].setText(texts_.format(ENUM_UI::DIFFICULT, difficultyName(texts_, stage)));
    page_["Top/Lv"].setText(texts_.format(ENUM_UI::ENEMYLV, stage.lv));
    page_["Info/Ex"].setTextId(stage.ex);
}

void StageDetail::showMyUnitItem() {
    std::vector<const unitStr*> placed;
    for (const unitStr& unit : map_.unitData) {
        // unitData also holds units without a place on the field; those at UNIT_POS::NONE are left
        // out here.
        if (unit.pos > UNIT_POS::NONE) placed.push_back(&unit);
    }
    myUnits_.show(placed, [this](Node& item, const unitStr* unit) {
        showUnit(item.setName(numbered("MyUnit_", unit->idx)), *unit, unit->lv);
        item["Pot/Img/Hurt"].show(unit->hHealth[0] > 0);
    });
}

void StageDetail::showEnemyUnitItem(const stageStr& stage) {
    std::vector<const unitStr*> enemies;
    std::size_t slots = 0;
    for (int slot = 0; slot < stageStr::kEnemySlots; ++slot) {
        // A slot counts as filled only when both its unit and its state are set.
        if (stage.uIdx[slot] == kNone || stage.uState[slot] == kNone) continue;
        // Counted before the lookup: with five filled slots, one of them naming an unknown unit,
        // enemies gets four entries and slots is five.
        ++slots;
        if (const unitStr* unit = findRow(map_.eUnitData, &unitStr::idx, stage.uIdx[slot]))
            enemies.push_back(unit);
    }
    // A slot that names no unit the reply sent gets no item, but the list keeps room for it.
    enemyUnits_.show(
        enemies,
        [&](Node& item, const unitStr* unit) {
            // Enemies take their level from the stage, while the player's units bring their own.
            // Two slots with the same unit give two items of the same name, so the name does not
            // identify a slot.
            showUnit(item.setName(numbered("EnemyUnit_", unit->idx)), *unit, stage.lv);
        },
        slots);
}

void StageDetail::showUnit(Node& item, const unitStr& unit, int level) const {
    Node& face = item["Pot/Img"];
    // The hero portrait is tried first, and the unit portrait is used only if that one can't be
    // shown.
    if (!showPicture(face, kHeroPortraits, unit.hImg[0])) showPicture(face, kUnitPortraits, unit.sImg);
    item["Job/Img"].setImage("02_image/099_icon/type_icon", unit.stIdx);
    item["Lv/Text"].setText(texts_.format(ENUM_UI::LVTEXT1, level));
}

// Sets visibility both ways on each call, because the same nodes serve stages and floors in turn.
void StageDetail::showRewards(const stageStr& stage) {
    const bool onStage = !inDungeonMode(scene_.stores);
    Node& get = page_["Get"];
    for (const char* name : {"TextGetGold", "GetGold", "TextGetExp", "GetExp", "TextGetRank"}) {
        get[name].show(onStage);
    }
    get["GetGold"].setNumber(stage.gold);
    get["GetExp"].setNumber(stage.exp);

    const DropListPlace& place = onStage ? kStageDrops : kFloorDrops;
    get["TextGet"].setPosition(place.caption);
    drops_.view().setPosition(place.centre).setSize(place.size);
    showGetItem(stage);

    // The rank reward stays on offer up to rank 3; at rank 4 it counts as received. A stage
    // without such a reward has sType kNone and shows NOTHING instead of ALREADYGET.
    const bool toBeWon = stage.sType != kNone && stage.rank < kBestRank;
    get["RankView"].show(onStage && toBeWon);
    get["TextRankNo"].show(onStage && !toBeWon);
    get["TextRankNo"].setTextId(stage.sType == kNone ? ENUM_UI::NOTHING : ENUM_UI::ALREADYGET);
    // When this is skipped, the former reward item stays inside the hidden RankView until
    // showRankItem next clears it.
    if (onStage && toBeWon) showRankItem(stage);
}

void StageDetail::showGetItem(const stageStr& stage) {
    std::vector<const rewardStr*> drops;
    // Summed in 64 bits, so that many large int weights can't overflow.
    std::int64_t totalWeight = 0;
    for (const rewardStr& drop : map_.rewardData) {
        // rewardData holds the drops of many stages. Filtering before the sum makes each share
        // relative to this stage's own drops.
        if (drop.sIdx != stage.idx) continue;
        drops.push_back(&drop);
        totalWeight += drop.gPer;
    }
    const bool dungeon = inDungeonMode(scene_.stores);
    drops_.show(drops, [&](Node& item, const rewardStr* drop) {
        showReward(item.setName(numbered("Get_", drop->idx)), drop->gType, drop->gName, drop->gImg);
        item["Cnt"].setText(drop->gMin == drop->gMax
                                ? texts_.format(ENUM_UI::COUNT, drop->gMax)
                                : texts_.format(ENUM_UI::ZEROTOONE, drop->gMin, drop->gMax));
        item["TextPer"].setTextId(dungeon ? ENUM_UI::GETPER2 : ENUM_UI::GETPER);
        // For a floor gPer is a weight: drops of 1 and 3 show as 25 and 75 percent. For a stage
        // gPer is already the percentage and is shown unchanged.
        item["Per"].setText(dungeon ? texts_.format(ENUM_UI::PER, shareOf(drop->gPer, totalWeight))
                                    : texts_.format(ENUM_UI::PER, drop->gPer));
    });
}

void StageDetail::showRankItem(const stageStr& stage) {
    // The old item is destroyed before the new one is spawned in its place; otherwise rewards
    // would pile up each time a stage is selected.
    Node& item = scene_.spawn("GetItem", page_["Get/RankView"].destroyChildren(), "GetItem");
    showReward(item, stage.sType, stage.sName, stage.sImg);
    centreVertically(item["Name"]);
    centreVertically(item["Cnt"]);
    // The hero's name place replaces the centred one set above, so this has to come after the
    // centring. A hero gets no count text.
    if (stage.sType == REWARD_TYPE::HERO) {
        item["Name"].setPosition(kHeroNamePlace);
    } else {
        item["Cnt"].setText(texts_.format(ENUM_UI::COUNT, stage.sCnt));
    }
}

void StageDetail::showRecord(const stageStr& stage) {
    Node& log = page_["Log"];
    const bool played = stage.tryCnt != 0;
    // The rank needs both an attempt and a chapter stage. Without it the wins and losses return to
    // x 0, so the shift from an earlier stage doesn't linger.
    const bool ranked = played && !inDungeonMode(scene_.stores);
    log["TextNo"].show(!played);
    for (const char* name : {"TextRecord", "Record"})
        moveToX(log[name].show(played), ranked ? kRecordShift : 0);
    // Losses are the attempts that were not won: 5 tries with 3 wins show 3 and 2.
    log["Record"].setText(texts_.format(ENUM_UI::WINLOSE, stage.win, saturatingSub(stage.tryCnt, stage.win)));
    log["TextRank"].show(ranked);
    log["Rank"].show(ranked).setText(rankName(texts_, stage));
}

}  // namespace sixfold::play
