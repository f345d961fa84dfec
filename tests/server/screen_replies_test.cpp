#include <set>
#include <sstream>

#include "server/campaign.h"
#include "server/json_file.h"
#include "server/lobby.h"
#include "server/offers.h"
#include "server/rewards.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

using nlohmann::json;

struct Expected {
    const char* endpoint;
    const char* list;
    std::string keys;  // a key with # stands for five, numbered from 1
};

const std::string kWallet = "runeY runeM gold ";
const std::string kUnit =
    "index lv exp state pos mHero sHero1 sHero2 sHero3 solIdx solClass solName solImg solTIdx solTier "
    "solTName "
    "solTImg sHeroCount power ";
const std::string kHero =
    "idx hIdx kind job grade name ex sex rein img1 img2 skin px1 py1 px2 py2 skinNum main state sTime health "
    "hurt hTime str wis dex luk af_str af_wis af_dex af_luk e1 e2 e3 e4 marry affection ";
const std::string kPiece = "idx eIdx state hIdx str wis dex luk name ex img grade kind slot type ";
const std::string kPools = "s1Cnt s1Time s2Cnt s2Time maxEquip nowEquip ";

// The client stops reading a reply at the first key that it lacks.
const Expected kExpected[] = {
    {"0500_unit.php", "data", kWallet + "stamina sMax rMax esIdx maxGrade"},
    {"0500_unit.php", "unit",
     kUnit +
         "mHeroImg mHeroName mHeroRein mHeroGrade mHeroHealth s1HeroImg s2HeroName s3HeroRein s3HeroHealth"},
    {"0500_unit.php", "item", "hIdx bGrade pGrade iIdx iCnt"},
    {"0510_unit_detail.php", "data", kWallet + "stamina hMainVal hSubVal maxLv maxGrade maxRein maxAff"},
    {"0510_unit_detail.php", "unit",
     kUnit +
         "solEx solTEx solTForm1 solTForm4 solNowForm solAtkType solHitType hp atk hit cri par sDef lDef mov "
         "stamina"},
    {"0510_unit_detail.php", "hero", kHero + "heName rItemIdx bGrade pGrade fGift"},
    {"0510_unit_detail.php", "equip", kPiece + "goldVal"},
    {"0510_unit_detail.php", "skill",
     "idx hIdx sIdx lv maxLv state stTime type name ex img val1 val2 val3 fTime rTime skTime"},
    {"0510_unit_detail.php", "item", "idx iIdx cnt name ex img kind val"},
    {"0510_unit_detail.php", "skin", "idx hIdx name num img1 img2 pX1 pY1 pX2 pY2 bHave"},
    {"0520_unit_hero_list.php", "hero", kHero},
    {"0538_unit_hero_equip_list.php", "equip", kPiece + "bEquip"},
    {"0600_shop.php", "data", kWallet + "rType refresh rTime maxEquip maxItem nowEquip"},
    {"0600_shop.php", "shop", "idx amount gType tIdx name ex img grade type price pType nowHave"},
    {"0700_summon.php", "data", kWallet + kPools + "s1Max s2Max s1ReTime s2ReTime"},
    {"0700_summon.php", "summon", "idx kind name ex pType price multiple mBonus getEpicSoul lTime"},
    {"0710_summon_result.php", "data", kWallet + kPools + "getEpic"},
    {"0710_summon_result.php", "result", "gType gIdx gName gImg gAmount"},
    {"0720_summon_hero.php", "data", kWallet + "eSoulImg eSoulHave"},
    {"0720_summon_hero.php", "hero",
     "idx name ex grade job bGetSoul bGetEpic bGetRune bGetStage img nSoul nEpic nRune bHave soulImg "
     "soulHave "
     "str wis dex luk skName skEx skTime skVal1 skVal2 skVal3 solName solTier img1 img2 px1 py1 px2 py2"},
    {"0730_summon_list.php", "summon", "type idx name img aMin aMax per"},
    {"0800_item.php", "data", kWallet + "stamina freePass maxR maxF sell"},
    {"0800_item.php", "item", "idx cnt iIdx name ex img kind bUse val gold"},
    {"0801_item_use.php", "data", kWallet + "stamina freePass"},
    {"0810_equip.php", "data", kWallet + "max sell"},
    {"0810_equip.php", "equip", kPiece + "gold hName hImg"},
    {"1000_quest.php", "data", kWallet + "stamina"},
    {"1000_quest.php", "quest",
     "idx name ex kind type before aCnt gType# gName# gEx# gImg# gAmount# state aNow clearCnt initCnt"},
    {"1010_quest_complete.php", "data", kWallet + "stamina gType# gIdx# gName# gImg# gAmount#"},
};

std::vector<std::string> keysOf(const Expected& expected) {
    std::vector<std::string> keys;
    std::istringstream words(expected.keys);
    for (std::string word; words >> word;) {
        if (!word.ends_with('#')) {
            keys.push_back(word);
            continue;
        }
        for (word.back() = '1'; word.back() <= '5'; ++word.back()) keys.push_back(word);
    }
    return keys;
}

using ScreenRepliesTest = ServerTest;

TEST_F(ScreenRepliesTest, CarryEveryKeyThatTheClientReads) {
    edit([](Player& saved) { saved.equipment.begin()->second.wearer = saved.units.at(1).heroes[0]; });
    const Form form{{"uIdx", 1}, {"hIdx", 1000}, {"slot", 0}, {"sIdx", 1}, {"order", 0},
                    {"type", 0}, {"iIdx", 51},   {"iCnt", 1}, {"qIdx", 10}};
    for (const Expected& expected : kExpected) {
        SCOPED_TRACE(std::string(expected.endpoint) + " " + expected.list);
        json reply = call(expected.endpoint, form);
        EXPECT_EQ(codeOf(reply), 0);
        EXPECT_FALSE(reply[expected.list].empty());
        for (const json& row : reply[expected.list])
            for (const std::string& key : keysOf(expected)) EXPECT_TRUE(row.contains(key)) << key;
    }
    EXPECT_EQ(call("0500_unit.php")["fUnit"], json::array());
}

TEST_F(ScreenRepliesTest, NameOnlyTextsThatExist) {
    std::set<int> texts;
    readJsonFile(catalogueFolder() / "../04_text/00000000_System.json", [&](const json& pack) {
        for (const json& row : pack.at("system")) texts.insert(row.at("idx").get<int>());
    });
    const auto check = [&](const auto& table) {
        for (const auto& row : table)
            for (const int text : {row.nameText(), row.exText()}) EXPECT_TRUE(texts.contains(text)) << text;
    };
    const Catalogue& catalogue = server->catalogue();
    const Offers offers = Offers::load(catalogueFolder(), catalogue, server->campaign(), server->lobby());
    check(catalogue.heroes);
    check(catalogue.skills);
    check(catalogue.soldierTypes);
    check(catalogue.classes);
    check(catalogue.items);
    check(catalogue.equipment);
    check(offers.summons);
    check(offers.quests);
}

}  // namespace
}  // namespace sixfold::server
