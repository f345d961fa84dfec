/*
 * Turns the server's replies into the shared stores and the map's own data. Tables that pair a
 * reply's key with a member do the reading, and the larger ones extend the smaller. Both readers
 * collect everything in locals and assign only after the last read, which is how a throw leaves
 * the old state whole. The two queries at the end give the other parts of the scene one common
 * answer about selection and mode.
 */
#include "scenes/play/map_data.h"

#include <algorithm>

#include "core/numbers.h"
#include "scenes/common/sorts.h"
#include "scenes/common/wallet.h"

namespace sixfold::play {
namespace {

constexpr int kMapTutorialSwitches = 5;

// Kept apart from progressFields because a purchase reply is read with these fields alone;
// stamina, dungeon passes and their times then keep their present values.
Fields<mainstr> purseFields() {
    return walletFields().with({{"freePass", &mainstr::freePass}});
}

// d1Time to d3Time are only starting values: DungeonList counts them down in the record until the
// next reply replaces them.
Fields<mainstr> progressFields() {
    return purseFields().with({{"stamina", &mainstr::stamina},
                               {"d1Pass", &mainstr::d1Pass},
                               {"d2Pass", &mainstr::d2Pass},
                               {"d3Pass", &mainstr::d3Pass},
                               {"d1Max", &mainstr::d1Max},
                               {"d2Max", &mainstr::d2Max},
                               {"d3Max", &mainstr::d3Max},
                               {"d1Time", &mainstr::d1Time, kWholeNumber},
                               {"d2Time", &mainstr::d2Time, kWholeNumber},
                               {"d3Time", &mainstr::d3Time, kWholeNumber},
                               {"dPTime", &mainstr::dPTime, kWholeNumber},
                               {"scenario", &mainstr::scenario},
                               {"nowStage", &mainstr::nowStage},
                               {"maxStage", &mainstr::maxStage}});
}

Fields<FreePassTerms> termsFields() {
    return {{"fpBuyType", &FreePassTerms::fpBuyType},
            {"fpBuyNeed", &FreePassTerms::fpBuyNeed},
            {"fpGetAmount", &FreePassTerms::fpGetAmount},
            {"fpMax", &FreePassTerms::fpMax}};
}

Fields<stageStr> stageFields() {
    return {{"idx", &stageStr::idx},        {"kind", &stageStr::kind},
            {"chap", &stageStr::chapter},   {"num", &stageStr::number},
            {"name", &stageStr::name},      {"ex", &stageStr::ex},
            {"diff", &stageStr::difficult}, {"back", &stageStr::back},
            {"start", &stageStr::start},    {"end", &stageStr::end},
            {"lv", &stageStr::lv},          {"nType", &stageStr::nType},
            {"nCnt", &stageStr::nCnt},      {"ableFP", &stageStr::ableFreePass},
            {"uI{0}", &stageStr::uIdx},     {"uS{0}", &stageStr::uState},
            {"bOpen", &stageStr::bOpen},    {"exp", &stageStr::exp},
            {"gold", &stageStr::gold},      {"sType", &stageStr::sType},
            {"sIdx", &stageStr::sIdx},      {"sCnt", &stageStr::sCnt},
            {"sName", &stageStr::sName},    {"sImg", &stageStr::sImg},
            {"able", &stageStr::able},      {"try", &stageStr::tryCnt},
            {"win", &stageStr::win},        {"cRank", &stageStr::rank}};
}

Fields<rewardStr> rewardFields() {
    return {{"idx", &rewardStr::idx},   {"sIdx", &rewardStr::sIdx},   {"gType", &rewardStr::gType},
            {"gIdx", &rewardStr::gIdx}, {"gName", &rewardStr::gName}, {"gImg", &rewardStr::gImg},
            {"gMin", &rewardStr::gMin}, {"gMax", &rewardStr::gMax},   {"gPer", &rewardStr::gPer}};
}

std::vector<unitStr> readUnits(const Reply& rows, const Fields<unitStr>& fields) {
    return rows.list(fields.with({{"solAtkKind", &unitStr::atkKind}}));
}

}  // namespace

void readMap(const Reply& reply, Stores& stores, MapData& map) {
    const Reply data = reply["data"][0];
    // Starts from the present record, so members that the table does not name survive.
    mainstr player = data.read(progressFields(), stores.mData);
    auto tutoVal = stores.tutoVal;
    // The keys count from 1 and the array from 0: tu1 goes to tutoVal[0], tu5 to tutoVal[4].
    // Working on a copy keeps the stores untouched if a later read throws.
    for (int i = 0; i < kMapTutorialSwitches; ++i) data.numbered("tu{0}", i + 1).into(tutoVal[i]);
    auto stages = reply["stage"].list(stageFields());
    // ChapterMap has positions for clientChapterCnt chapters, so a reply that announces 8 is cut
    // to 6.
    MapData read{.chapterCnt = std::min(data["chapter"].integer(), clientChapterCnt),
                 .terms = data.read(termsFields()),
                 .unitData = readUnits(reply["unit"], ownUnitFields()),
                 .eUnitData = readUnits(reply["eUnit"], listedUnitFields()),
                 .rewardData = reply["reward"].list(rewardFields())};

    // Level is the main key because it is sorted last. The order by grade holds among units of
    // equal level only as far as sortDesc is stable.
    sortDesc(read.unitData, [](const unitStr& unit) { return unit.hGrade[0]; });
    sortDesc(read.unitData, &unitStr::lv);
    // Dungeon floors stay in the order of the reply, from which DungeonList takes the first floor
    // of each kind.
    if (!inDungeonMode(stores)) sortAsc(stages, &stageStr::number);

    // All reading is done by now. Keep any new read above this line, or a throw could leave the
    // stores half changed.
    stores.mData = std::move(player);
    stores.tutoVal = tutoVal;
    stores.stageData = std::move(stages);
    map = std::move(read);
}

void readFreePassPurchase(const Reply& reply, mainstr& player, FreePassTerms& terms) {
    const Reply data = reply["data"][0];
    // Read before the player's record is assigned, so that a fault in either part changes neither.
    const FreePassTerms next = data.read(termsFields());
    player = data.read(purseFields(), player);
    terms = next;
}

// The result points into stores.stageData and is no longer valid once readMap has replaced that
// list.
const stageStr* selectedStage(const Stores& stores) {
    if (stores.selectStageIdx == kNone) return nullptr;
    return findRow(stores.stageData, &stageStr::idx, stores.selectStageIdx);
}

// Every kind of play other than STAGE counts as a dungeon.
bool inDungeonMode(const Stores& stores) {
    return stores.playKind != PLAY_KIND::STAGE;
}

}  // namespace sixfold::play
