// Every request the client sends, answered badly in every way we can think of. Each route drives the real
// game to the moment a request goes out. A twin of the game walks the route first and keeps what the local
// server answered; then that answer, bent, is all this game gets, and its own server never sees the request.
// Whatever arrives, the game must not crash, must send the request only once, must leave its records as they
// were or change them whole, and must leave the player a way on.
//
// In CI the mutations are sampled so that each endpoint takes a few seconds; SIXFOLD_FAULTS=all tries every
// mutation on every key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/text_ids.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/text/label.h"
#include "scenes/battle/scene/battle.h"
#include "scenes/play/map_data.h"
#include "tests/scenes/test_game.h"
#include "tools/drive/inspection.h"

namespace sixfold {
namespace {

using Json = nlohmann::json;

/// How to reach one request: `setup` makes the account once, `steps` go from any scene until the request has
/// gone out (the runner waits for its end).
struct Route {
    const char* endpoint;
    std::string steps;
    std::string setup = kSignUp;
    /// Runs before each walk of the steps, for what no command can do.
    void (*prepare)(TestGame&) = nullptr;

    static constexpr const char* kSignUp = "signup tester1";
};

/// Claims the day's attendance reward, so that the lobby opens on its main screen.
const std::string kAttended = std::string(Route::kSignUp) +
                              "; open 040_main; wait state 1; tap panelAtt/Ui/Button; wait state 2;"
                              "tap panelPop1/Body/Button; wait idle";
const std::string kLobby = "open 040_main; wait idle; wait shown panelMain/Top/Event; frames 30; ";
const std::string kConfig = kLobby + "tap panelMain/PanelLeft/BtnConfig; ";
const std::string kUnit = "open 050_unit; wait idle; ";
const std::string kHero = kUnit + "tap panelMain/PanelRight/View/Unit_2; wait state 1; ";
const std::string kSoldier =
    kUnit + "tap panelMain/PanelRight/View/Unit_3; wait state 1; tap panelDetail/PanelRight/Soldier; ";
/// Raises that unit's soldiers by a level.
std::string levelUp(int unit) {
    return kUnit + "tap panelMain/PanelRight/View/Unit_" + std::to_string(unit) +
           "; wait state 1; tap panelDetail/PanelRight/Soldier; tap panelDetail/PanelSoldier/Btns/BtnLvUp;"
           "tap panelLevelUp/View/Item_1; tap panelLevelUp/BtnOk; tap popLvUpCnt/BtnMinus;"
           "tap popLvUpCnt/BtnOk";
}
const std::string kLevelUp = levelUp(3);
const std::string kClassChange =
    kSoldier +
    "tap panelDetail/PanelSoldier/Btns/BtnClass; tap panelClassChange/View/Class_2;"
    "tap panelClassChange/BtnOk";
const std::string kLeveledHero = std::string(Route::kSignUp) +
                                 "; give item 1 2; give hero 4001; give hero 2101; give hero 3301; " +
                                 levelUp(1) + "; wait state 19; tap panelPop1/Body/Button; wait state 1; " +
                                 kUnit + "tap panelTutorial/BtnSkip; wait idle";
const std::string kLeveled =
    kAttended + "; " + kLevelUp + "; wait state 19; tap panelPop1/Body/Button; wait idle";
const std::string kCareStock = std::string(Route::kSignUp) + "; give item 16; give item 38 20; injure 1300";
const std::string kSkillUp = kHero + "tap panelDetail/PanelHero/Btns/BtnSkillUp";
const std::string kOutfit =
    std::string(Route::kSignUp) +
    "; give equipment 1024; give equipment 1013; give equipment 1005; give skin 130001";
const std::string kEquipList =
    kHero + "tap panelDetail/PanelHero/Btns/BtnClothes; tap panelDetail/PanelHero/Equip/Equip1";
const std::string kSummon = "open 070_summon; wait idle; tap panelMain/View/ScrollPanel/";
const std::string kItem =
    "open 080_inven; wait idle; tap panelMain/View/ScrollPanel/Item_1; tap panelMain/Detail/Item/Btn/";
const std::string kJoin =
    "open 010_title; wait shown panelLogIn; wait idle; tap panelLogIn/Body/BtnJoin;"
    "type panelJoinGuest/Body/InputId captain; type panelJoinGuest/Body/InputPass six banners;"
    "type panelJoinGuest/Body/InputPass2 six banners; tap panelJoinGuest/Body/Term/ButtonAgree;"
    "tap panelJoinGuest/Body/Privacy/ButtonAgree; tap panelJoinGuest/Body/ButtonJoin";

/// The story scene is opened on that scenario, and afterwards goes to the title.
template <int kScenario>
void tellStory(TestGame& game) {
    game.stores().bReview = false;
    game.stores().scenario = kScenario;
    game.stores().nextScene = "010_title";
}

/// The server offers to move a free account to the paid edition.
void offerPaidEdition(TestGame& game) {
    game.editNext("0110", [](Json& reply) { reply["code"]["type"] = ENUM_POPUP2::FREECHANGEPAID; });
}

const std::string kLogIn = "open 010_title; frames 3; wait idle; tap panelLogIn/Body/BtnLogin";
const std::string kOpeningStory =
    "open 020_talk; wait shown panelQuestion; tap panelQuestion/BtnQ1; wait shown panelFade;"
    "wait hidden panelFade; repeat 16 tap panelTalk; wait shown panelQuestion; tap panelQuestion/BtnQ1; "
    "repeat 6 tap panelTalk;"
    "wait hidden panelFade; repeat 2 tap panelTalk; type panelName/Body/InputName Dawnstar;"
    "tap panelName/Body/BtnCheck";

/// The stage map opens on the next stage, whatever an earlier battle's report chose.
void freshMapChoice(TestGame& game) {
    game.stores().selectChapterIdx = play::kNone;
}

/// The battle's first stage, whose story comes first only once.
const std::string kStartStage = "open 100_play; wait idle; tap panelStage/Detail/Stage/BtnPlay";

/// Leaves the lobby to sign in through a service; the title then offers to link the guest account to it.
const std::string kSignedInElsewhere =
    kAttended + "; " + kConfig +
    "tap panelConfig/Ui/Btns/BtnAccount; tap panelPop2/Body/ButtonYes; wait scene 010_title;"
    "wait shown panelPlayform; service playgames g-100 Dawn; tap panelPlayform/BtnGoogle;"
    "wait state 0; wait idle";
const std::string kLinking =
    "service playgames g-100 Dawn; open 010_title; wait state 0; wait idle; tap btnStart;"
    "wait shown panelPop2; tap panelPop2/Body/ButtonYes";
const std::string kLinked = kSignedInElsewhere + "; " + kLinking +
                            "; wait shown panelPop1; tap panelPop1/Body/Button; wait scene 040_main;"
                            "wait shown panelMain/Top/Event";
const std::string kUnlinking = kConfig + "tap panelConfig/Ui/Btns/BtnAccount; tap panelPop2/Body/ButtonYes";

// One route for each endpoint that the client sends. The title's test request (9900) has none: nothing sends
// it.
const Route kRoutes[] = {
    {"0000", kOpeningStory, Route::kSignUp, tellStory<0>},
    {"0010", kLinking, kSignedInElsewhere},
    {"0011", kUnlinking, kLinked},
    {"0012",
     kUnlinking + "; wait state 12; type panelAccountBreak/Body/Type1/InputPass new secret;"
                  "type panelAccountBreak/Body/Type1/InputPass2 new secret;"
                  "tap panelAccountBreak/Body/BtnConfirm",
     kLinked},
    {"0013",
     kConfig + "tap panelConfig/Ui/Btns/BtnAccDelete; tap panelPop2/Body/ButtonYes;"
               "type panelAccountDelete/Body/InputPass secret123; tap panelAccountDelete/Body/BtnConfirm",
     kAttended},
    {"0100", "open 010_title"},
    {"0110", kLogIn},
    {"0111", kLogIn + "; wait shown panelPop2; tap panelPop2/Body/ButtonYes", Route::kSignUp,
     offerPaidEdition},
    {"0120", kJoin, ""},
    {"0200", "open 020_talk; wait idle; tap panelTalk", Route::kSignUp, tellStory<3>},
    {"0210",
     kOpeningStory + "; wait shown panelPop1; tap panelPop1/Body/Button; tap panelName/Body/BtnConfirm",
     Route::kSignUp, tellStory<0>},
    {"0400", "open 040_main"},
    {"0401", "skip 86400; open 040_main; wait state 1; tap panelAtt/Ui/Button"},
    {"0402", kLobby + "tap panelMain/PanelRight/BtnHeroClothes; tap panelMain/PanelRight/BtnHeroChange",
     kAttended},
    {"0403", kLobby + "tap panelMain/Top/Stamina/BtnStamina; tap panelPopBuy/bg/Use/Use_1", kAttended},
    {"0410", kLobby + "tap panelMain/PanelLeft/BtnPost", kAttended},
    {"0411", kLobby + "tap panelMain/PanelLeft/BtnPost; wait idle; tap panelPost/Ui/Contents/Btn", kAttended},
    {"0412", kLobby + "tap panelMain/PanelLeft/BtnPost; wait idle; tap panelPost/Ui/BtnAll", kAttended},
    {"0420", kLobby + "tap panelMain/PanelLeft/BtnRuneShop", kAttended},
    {"0421",
     kLobby + "tap panelMain/PanelLeft/BtnRuneShop; wait state 8; tap panelCashShop/Ui/Side/Menu3;"
              "tap panelCashShop/Ui/View/ScrollPanel/cShop_21/Top/TextName; tap panelPopBuy/bg/Use/Use_0",
     kAttended},
    {"0430", kConfig + "type panelConfig/Ui/Coupon/InputCoupon six banners; tap panelConfig/Ui/Coupon/Btn",
     kAttended},
    {"0440", kConfig + "type panelConfig/Ui/Name/InputName Dawnrider; tap panelConfig/Ui/Name/Btn",
     kAttended},
    {"0500", "open 050_unit"},
    {"0501",
     kUnit + "tap panelMain/PanelRight/Bottom/BtnNext; press panelMain/PanelRight/View/Unit_*; move -640 0;"
             "wait shown panelMain/DragItem/ImgPot 1; release",
     std::string(Route::kSignUp) + "; give hero 2001; give hero 2101; give hero 2201; give hero 4001"},
    {"0510", kUnit + "tap panelMain/PanelRight/View/Unit_1"},
    {"0520",
     kUnit + "tap panelMain/PanelRight/View/Unit_1; wait state 1; tap panelDetail/PanelRight/Hero/Sub1",
     kLeveledHero},
    {"0521",
     kUnit + "tap panelMain/PanelRight/View/Unit_1; wait state 1; tap panelDetail/PanelRight/Hero/Sub1;"
             "wait state 2; reveal panelHeroList/View/ScrollPanel/Hero_4001;"
             "tap panelHeroList/View/ScrollPanel/Hero_4001; tap panelHeroList/Btns/BtnChange",
     kLeveledHero},
    {"0530", kHero + "tap panelDetail/PanelHero/Btns/BtnGrade; wait state 3; tap panelUpgrade/Use/Use_0",
     kCareStock},
    {"0531",
     kHero + "tap panelDetail/PanelHero/Btns/BtnRein; wait state 5; tap panelRein/Main/Rein1; wait state 6;"
             "tap panelRein/Detail/View/Use_11; tap panelRein/Detail/BtnOk",
     kCareStock},
    {"0532", kHero + "tap panelDetail/PanelHero/Health/BtnHeal; wait state 9; tap panelHeal/View/Use_21",
     kCareStock},
    {"0533",
     kHero + "tap panelDetail/PanelHero/Btns/BtnAff; wait state 11; tap panelGift/View/ScrollPanel/Item_38;"
             "tap panelGift/BtnOk; tap popGiftCnt/BtnMinus; tap popGiftCnt/BtnOk",
     kCareStock},
    {"0534",
     kUnit + "tap panelMain/PanelRight/View/Unit_1; wait state 1; tap panelDetail/PanelHero/Btns/BtnMain"},
    {"0535", kSkillUp, kCareStock},
    {"0536",
     kHero + "wait shown panelDetail/PanelHero/Skill/UpTime; tap panelDetail/PanelHero/Btns/BtnSkillUp;"
             "tap panelSkillUp/BtnOk",
     kCareStock + "; " + kSkillUp + "; wait idle"},
    {"0537", kHero + "tap panelDetail/PanelHero/Skin/BtnNext", kOutfit},
    {"0538", kEquipList, kOutfit},
    {"0539",
     kEquipList + "; wait state 16; reveal panelEquip/View/ScrollPanel/Equip_2;"
                  "tap panelEquip/View/ScrollPanel/Equip_2; tap panelEquip/BtnChange",
     kOutfit},
    {"0540", kLevelUp, kAttended},
    {"0541", kClassChange, kLeveled},
    {"0542",
     kSoldier +
         "tap panelDetail/PanelSoldier/Formation/BtnNext; tap panelDetail/PanelSoldier/Formation/BtnChange",
     kLeveled + "; " + kClassChange + "; wait state 21; tap panelPop1/Body/Button; wait idle"},
    {"0600", "open 060_shop"},
    {"0610", "open 060_shop; wait idle; tap panelMain/View/ScrollPanel/Shop_2; tap popCnt/BtnOk"},
    {"0620", "open 060_shop; wait idle; tap panelMain/Bottom/BtnOk; tap popUpdate/Use/Use_1"},
    {"0700", "open 070_summon"},
    {"0710", kSummon + "SumList_1/Use/Summon_1_0"},
    {"0720", kSummon + "SumList_-1/Use/Summon_-1_0", std::string(Route::kSignUp) + "; give item 613 200"},
    {"0721",
     kSummon + "SumList_-1/Use/Summon_-1_0; wait state 5; reveal panelHero/View/ScrollPanel/Hero_3301;"
               "tap panelHero/View/ScrollPanel/Hero_3301; tap popHeroGet/Use/Use_0",
     std::string(Route::kSignUp) + "; give item 613 200"},
    {"0730", kSummon + "SumList_2/Per"},
    {"0800", "open 080_inven"},
    {"0801", kItem + "BtnUse"},
    {"0802", kItem + "BtnSell; tap popCnt/BtnOk"},
    {"0810", "open 090_equip"},
    {"0811",
     "open 090_equip; wait idle; tap panelMain/View/ScrollPanel/Equip_*;"
     "tap panelMain/Detail/Item/Btn/BtnSell; tap popSell/ButtonYes",
     std::string(Route::kSignUp) + "; give equipment 1012 20"},
    {"0900", "open 100_play"},
    {"0901",
     kLobby +
         "tap panelMain/PanelPlay/BtnDungeon; wait scene 100_play; wait state 2; tap panelDungeon/FreePass;"
         "tap panelPopBuy/bg/Use/Use_0",
     kAttended},
    {"0910", kStartStage, Route::kSignUp, freshMapChoice},
    {"0920",
     kStartStage +
         "; wait scene 030_battle; wait idle; tap panelMain/Btns/BtnStart; wait state 3;"
         "tap panelMain/Btns/BtnAuto; wait state " +
         std::to_string(battle::SCENE_STATE::NETLOADING) + " 20000",
     std::string(Route::kSignUp) + "; give stamina 100000; " + kStartStage +
         "; wait scene 020_talk; wait hidden panelFade; repeat 4 tap panelTalk; wait shown panelQuestion;"
         "tap panelQuestion/BtnQ1; repeat 3 tap panelTalk; wait scene 030_battle; wait idle",
     freshMapChoice},
    {"1000", "open 110_quest"},
    {"1010",
     "open 110_quest; wait idle; tap panelMain/Btn/BtnKind0; tap panelMain/View/ScrollPanel/Quest_10/Btn"},
};

// Mutations

/// A stand-in that is replaced by raw bytes after the reply has been written out.
constexpr const char* kRawMark = "\x01raw\x01";

/// What the game receives in place of the good reply; `late` holds it back past the watchdog.
struct Fault {
    std::string name;
    HttpResult answer;
    bool late = false;
};

std::string deepNesting(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

/// A value put at one key in place of what the server sent, or nothing to drop the key.
struct ValueMutation {
    const char* name;
    std::function<std::optional<Json>(const Json& good)> make;
    std::string raw = {};
};

const std::vector<ValueMutation>& valueMutations() {
    static const std::vector<ValueMutation> kAll{
        {"dropped", [](const Json&) { return std::nullopt; }},
        {"null", [](const Json&) { return Json(); }},
        {"a word", [](const Json&) { return Json("many"); }},
        {"an object", [](const Json&) { return Json::object(); }},
        {"2^31-1", [](const Json&) { return Json(2147483647); }},
        {"-2^31", [](const Json&) { return Json(-2147483647 - 1); }},
        {"2^31", [](const Json&) { return Json(2147483648LL); }},
        {"-2^31-1", [](const Json&) { return Json(-2147483649LL); }},
        {"1e300", [](const Json&) { return Json(1e300); }},
        {"-1", [](const Json&) { return Json(-1); }},
        {"an empty array", [](const Json&) { return Json::array(); }},
        {"10,000 rows",
         [](const Json& good) {
             Json rows = Json::array();
             const Json row = good.is_array() && !good.empty() ? good[0] : good;
             for (int index = 0; index < 10'000; ++index) rows.push_back(row);
             return rows;
         }},
        {"a path out", [](const Json&) { return Json("../../../etc/passwd"); }},
        {"an absolute path", [](const Json&) { return Json("/etc/passwd"); }},
        {"a backslash", [](const Json&) { return Json("..\\x"); }},
        {"bad UTF-8", [](const Json&) { return Json(kRawMark); }, "\"\xC3\x28\xFF\xFE\""},
        {"deep nesting", [](const Json&) { return Json(kRawMark); }, deepNesting(5000)},
    };
    return kAll;
}

/// The keys to bend: every top-level key and the keys of each array's first row, all the way down.
void collectPaths(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& paths) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            paths.push_back(at / key);
            collectPaths(member, at / key, paths);
        }
    } else if (value.is_array() && !value.empty()) {
        collectPaths(value[0], at / 0, paths);
    }
}

std::string written(const Json& reply, const std::string& raw) {
    std::string text = reply.dump();
    if (raw.empty()) return text;
    const std::string mark = Json(kRawMark).dump();
    const std::size_t place = text.find(mark);
    return place == std::string::npos ? text : text.replace(place, mark.size(), raw);
}

bool everything() {
    const char* wanted = std::getenv("SIXFOLD_FAULTS");
    return wanted && std::string_view(wanted) == "all";
}

std::vector<Fault> faultsOf(const std::string& good) {
    const Json reply = Json::parse(good);
    std::vector<Fault> faults{
        {"no JSON", {.body = "<html><body>502 Bad Gateway</body></html>"}},
        {"an empty body", {.body = ""}},
        {"cut off", {.body = good.substr(0, good.size() / 2)}},
        {"nested deeply", {.body = deepNesting(100'000)}},
        {"a bare refusal", {.body = R"({"code":{"type":91002}})"}},
        {"a refused connection", {.error = "Couldn't connect to server"}},
        {"a dropped connection",
         {.body = good.substr(0, good.size() / 3), .error = "Connection reset by peer"}},
        {"a late reply", {.body = good}, true},
    };
    std::vector<Json::json_pointer> paths;
    collectPaths(reply, Json::json_pointer(), paths);
    const auto& mutations = valueMutations();
    // A sample keeps every top-level key and enough of the rest to stay quick on the largest replies.
    constexpr std::size_t kSampledKeys = 50;
    const std::size_t stride = everything() ? 1 : std::max<std::size_t>(1, paths.size() / kSampledKeys);
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const Json& value = reply[paths[index]];
        const bool topLevel = paths[index].parent_pointer().empty();
        if (!topLevel && index % stride != 0) continue;
        for (std::size_t kind = 0; kind < mutations.size(); ++kind) {
            const ValueMutation& mutation = mutations[kind];
            const bool forArrays = mutation.name == std::string_view("10,000 rows");
            if (forArrays && !value.is_array()) continue;
            // Each key is dropped and bent in one more way, the mutations taking turns over the keys; a list
            // at the top is also emptied and flooded.
            const bool sampled = kind == 0 || kind == 1 + index % (mutations.size() - 1) ||
                                 (topLevel && value.is_array() &&
                                  (forArrays || mutation.name == std::string_view("an empty array")));
            if (!everything() && !sampled) continue;
            Json bent = reply;
            const auto replacement = mutation.make(value);
            if (replacement) {
                bent[paths[index]] = *replacement;
            } else {
                bent[paths[index].parent_pointer()].erase(paths[index].back());
            }
            faults.push_back(
                {paths[index].to_string() + " " + mutation.name, {.body = written(bent, mutation.raw)}});
        }
    }
    return faults;
}

// Observations

/// What the player has and sees, without the waiting panel and the pop-ups.
struct Snapshot {
    mainstr player;
    /// The rest of what the scenes hand on: name, story, tutorials, the map's choice and its stages.
    std::string handedOn;
    std::string view;

    bool operator==(const Snapshot&) const = default;
};

void describeView(const Node& node, std::ostringstream& out) {
    const std::string& name = node.name();
    // The pop-ups come and go with the request, and a battle's effects fade by themselves.
    static const std::set<std::string, std::less<>> kPassing{"panelNetLoading", "panelPop1", "panelPop2",
                                                             "BulletView",      "EffView",   "DmgView"};
    if (kPassing.contains(name)) return;
    // Panels may hide and show on an error; what they hold must stay.
    out << name;
    if (const Label* label = node.asLabel()) out << '"' << label->text() << '"';
    if (node.look.picture) out << '<' << node.look.picture->path << '>';
    out << '{';
    for (const auto& child : node.children()) describeView(*child, out);
    out << '}';
}

/// A visible button, or a node that listens to the pointer, that a tap would reach.
bool hasWayOn(Node& root, Node& node) {
    if (!node.shown()) return false;
    const bool takesTaps = node.touch.isButton() || !node.touch.listeners.empty();
    if (takesTaps && drive::obstacleTo(root, node).empty()) return true;
    for (const auto& child : node.children()) {
        if (hasWayOn(root, *child)) return true;
    }
    return false;
}

class ReplyFaults : public testing::TestWithParam<Route> {
protected:
    ReplyFaults() {
        // The game's own test hooks stay in place for the other requests.
        game.wire().intercept =
            [this, others = game.wire().intercept](const auto& request) -> std::optional<HttpResult> {
            if (!fault_ || before_ || !request.endpoint.starts_with(GetParam().endpoint))
                return others(request);
            before_ = snapshot();
            game.wire().holding = fault_->late;
            return std::optional(fault_->answer);
        };
    }

    testing::AssertionResult walk(TestGame& player, const std::string& commands) const {
        if (GetParam().prepare) GetParam().prepare(player);
        return player.play(commands);
    }

    Snapshot snapshot() {
        std::ostringstream view;
        describeView(game.scene().root(), view);
        const Stores& stores = game.stores();
        std::ostringstream handedOn;
        handedOn << stores.gName << '|' << stores.scenario << '|' << stores.backImg << '|' << stores.tutoNum
                 << '|' << stores.bTutoData << '|' << stores.playKind << '|' << stores.selectChapterIdx << '|'
                 << stores.selectDifficult << '|' << stores.selectStageIdx << '|' << stores.stageData.size();
        for (const int due : stores.tutoVal) handedOn << '|' << due;
        return {stores.mData, handedOn.str(), view.str()};
    }

    /// The server's own answer, from a twin of the game, so that this game's server never sees the request.
    std::string goodReply() const {
        TestGame twin{Options{.seed = 1}};
        std::string good;
        twin.wire().alter = [&, others = twin.wire().alter](const auto& request, HttpResult& result) {
            others(request, result);
            if (request.endpoint.starts_with(GetParam().endpoint) && good.empty()) good = result.body;
        };
        EXPECT_TRUE(twin.play(GetParam().setup));
        EXPECT_TRUE(walk(twin, GetParam().steps + "; wait idle"));
        return good;
    }

    void expectSurvives(const Fault& fault) {
        SCOPED_TRACE(fault.name);
        fault_ = &fault;
        before_.reset();
        game.wire().sent.clear();
        ASSERT_TRUE(walk(game, GetParam().steps));
        if (fault.late) {
            const auto pastTheWatchdog =
                static_cast<int>(globalScp::waitingNetTime / drive::Session::kFrameSeconds) + 10;
            ASSERT_TRUE(game.play("frames " + std::to_string(pastTheWatchdog)));
            ASSERT_TRUE(game.says(ENUM_POPUP1::NORESPONSE));
            game.wire().holding = false;
        }
        ASSERT_TRUE(game.play("wait idle; frames 10"));
        fault_ = nullptr;
        ASSERT_TRUE(before_) << "the request never went out";
        EXPECT_EQ(game.timesSent(GetParam().endpoint), 1);

        const bool failed = game.says(ENUM_POPUP1::ERROR) || game.says(ENUM_POPUP1::NORESPONSE);
        const bool mustFail = fault.late || !fault.answer.error.empty() || !Json::accept(fault.answer.body);
        EXPECT_TRUE(failed || !mustFail) << "ended without the error pop-up";
        if (failed) expectUnchanged(*before_);
        EXPECT_TRUE(hasWayOn(game.scene().root(), game.scene().root()))
            << "nothing to tap among " << shownPanels();
    }

    std::string shownPanels() const {
        std::string names;
        for (const auto& panel : game.scene().root().children()) {
            if (panel->shown()) names += panel->name() + " ";
        }
        return names + "in state " + std::to_string(game.state());
    }

    void expectUnchanged(const Snapshot& before) {
        const Snapshot after = snapshot();
        EXPECT_TRUE(after.player == before.player) << "the player's record changed";
        EXPECT_EQ(after.handedOn, before.handedOn) << "what the scenes hand on changed";
        if (after.view == before.view) return;
        const auto first =
            static_cast<std::size_t>(std::ranges::mismatch(after.view, before.view).in1 - after.view.begin());
        const std::size_t from = first < 200 ? 0 : first - 200;
        ADD_FAILURE() << "the scene changed:\n  before ..." << before.view.substr(from, 400)
                      << "\n  after  ..." << after.view.substr(from, 400);
    }

    TestGame game{Options{.seed = 1}};
    /// What answers the route's request on this walk, and what the game held when it went out.
    const Fault* fault_ = nullptr;
    std::optional<Snapshot> before_;
};

TEST_P(ReplyFaults, NoReplyBreaksTheGame) {
    const std::string good = goodReply();
    ASSERT_TRUE(game.play(GetParam().setup));
    ASSERT_FALSE(good.empty()) << "the route never sent the request";
    int failures = 0;
    for (const Fault& fault : faultsOf(good)) {
        const int before =
            testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        expectSurvives(fault);
        if (HasFatalFailure()) return;
        const int after = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        // A fault usually shows under many mutations; a few are enough to find it.
        if (after > before && ++failures == 6) return;
    }
}

void PrintTo(const Route& route, std::ostream* out) {
    *out << route.endpoint;
}

std::string nameOf(const testing::TestParamInfo<Route>& info) {
    return std::string("Endpoint") + info.param.endpoint;
}

INSTANTIATE_TEST_SUITE_P(EveryEndpoint, ReplyFaults, testing::ValuesIn(kRoutes), nameOf);

}  // namespace
}  // namespace sixfold
