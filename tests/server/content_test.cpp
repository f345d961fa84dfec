/*
 * Walks the lobby and the campaign of a started server and checks that the texts and pictures they
 * name are among the built assets. The fixture gathers the text ids anew for each test. Letters
 * and goods go through expectSlots to expectReward, which turns a reward into text ids and a
 * picture path. The last test asks instead whether play hands out the catalogue's heroes, gifts
 * and manuals.
 */
#include <set>

#include "server/campaign.h"
#include "server/json_file.h"
#include "server/lobby.h"
#include "server/offers.h"
#include "server/play_gives.h"
#include "server/rewards.h"
#include "tests/server/fixture.h"

namespace sixfold::server {
namespace {

// Checks that what the lobby and the campaign name is among the built assets.
class ContentTest : public ServerTest {
protected:
    // The rows are in the first element of a pack, and the ids of the packs all go into one set,
    // so a text passes when any one pack has it.
    ContentTest() {
        for (const auto& file : std::filesystem::directory_iterator(assets_ / "04_text")) {
            readJsonFile(file, [&](const CheckedJson& pack) {
                for (const CheckedJson& row : pack.front()) texts_.insert(row.at("idx").get<int>());
            });
        }
    }

    void expectTexts(std::initializer_list<int> ids) {
        for (const int id : ids) EXPECT_TRUE(texts_.contains(id)) << "text " << id;
    }

    void expectPicture(const std::string& name) {
        EXPECT_TRUE(std::filesystem::exists(assets_ / "02_image" / (name + ".png"))) << name;
    }

    // Types without a folder in this map fall back to the wealth icons. A hero's look.ex is not
    // checked as a text: its name takes that place, so the same id is looked up twice.
    void expectReward(const Reward& reward) {
        const std::map<RewardType, std::string> folders{{RewardType::kHero, "010_hero_pot/"},
                                                        {RewardType::kSkin, "010_hero_pot/"},
                                                        {RewardType::kEquipment, "020_equip/"},
                                                        {RewardType::kItem, "021_item/"}};
        const RewardLook look = describe(server->catalogue(), reward);
        expectTexts({look.name, reward.type == RewardType::kHero ? look.name : look.ex});
        expectPicture((folders.contains(reward.type) ? folders.at(reward.type) : "099_icon/wealth_icon/") +
                      look.img);
    }

    void expectSlots(const std::vector<Reward>& rewards) {
        EXPECT_LE(rewards.size(), kRewardSlots);
        for (const Reward& reward : rewards) expectReward(reward);
    }

    // A letter of type 2 and code 15 needs the texts 3002 and 4015, besides those of its
    // attachments.
    void expectLetter(const Letter& letter) {
        expectTexts({3000 + letter.type, 4000 + letter.code});
        expectSlots(letter.attachments);
    }

    void expectIcon(const EventIcon& icon) {
        expectTexts({icon.title, icon.caption});
        expectPicture("099_icon/" + icon.picture);
    }

private:
    // The catalogue folder lies directly in the assets folder. This member is initialised before
    // the constructor's body, which already reads the packs through it.
    std::filesystem::path assets_ = catalogueFolder() / "..";
    std::set<int> texts_;
};

TEST_F(ContentTest, TheLobbyNamesOnlyWhatExists) {
    const Lobby& lobby = server->lobby();
    for (const Letter& letter : lobby.newPlayer.letters) expectLetter(letter);
    for (const auto& [code, letter] : lobby.coupons) expectLetter(letter);
    for (const Package& package : lobby.packages) expectIcon(package.icon);
    for (const Board& board : lobby.boards) {
        expectIcon(board.icon);
        for (const Reward& reward : board.days) expectReward(reward);
    }
    for (const Goods& goods : lobby.goods) {
        expectTexts({goods.name, goods.description});
        expectSlots(goods.contents);
        if (goods.poster != "-1") expectPicture("100_promo/" + goods.poster);
    }
}

TEST_F(ContentTest, TheCampaignNamesOnlyWhatExists) {
    for (const Stage& stage : server->campaign().stages) {
        SCOPED_TRACE(stage.id);
        expectTexts({stage.name, stage.description});
        for (const int scenario : {stage.openingScenario, stage.closingScenario}) {
            // Scenario 12 needs text 10012000; kNone must not be turned into an id.
            if (scenario != kNone) expectTexts({10'000'000 + scenario * 1000});
        }
        for (const Drop& drop : stage.drops) expectReward(drop.reward);
        if (stage.firstWinReward) expectReward(*stage.firstWinReward);
        EXPECT_LE(stage.enemies.size(), 12);
    }
}

// A hero, a gift or a manual that play never gives would be content nobody meets, and would lower what the
// quests' targets may ask for.
TEST_F(ContentTest, PlayGivesEveryHeroGiftAndManual) {
    const Catalogue& catalogue = server->catalogue();
    const Offers offers = Offers::load(catalogueFolder(), catalogue, server->campaign(), server->lobby());
    std::vector<std::vector<Reward>> questRewards;
    for (const Quest& quest : offers.quests) questRewards.push_back(quest.rewards);
    const PlayGives gives(catalogue, server->campaign(), server->lobby(), offers, questRewards);
    // Equality works both ways: a playable hero that play does not give fails, and so does one
    // given that is not playable.
    for (const HeroDef& hero : catalogue.heroes)
        EXPECT_EQ(gives.heroes().contains(hero.id), hero.playable()) << "hero " << hero.id;
    for (const Gift& gift : catalogue.gifts) EXPECT_TRUE(gives.gives(RewardType::kItem, gift.id)) << gift.id;
    // Only the numbers are compared, so a missing manual shows as a lower count and not by its id.
    EXPECT_EQ(gives.items(ItemKind::kManual).size(),
              std::ranges::count(catalogue.items, ItemKind::kManual, &ItemDef::kind));
}

}  // namespace
}  // namespace sixfold::server
