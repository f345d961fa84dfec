#pragma once

#include <filesystem>

#include "server/catalogue.h"
#include "server/request.h"
#include "server/wallet.h"

namespace sixfold::server {

struct Campaign;
struct Lobby;

// What a summon or a chest may give. The rates that a player is shown are the weights of the draw.
struct DropTable {
    struct Line {
        Reward reward;
        int perMillion = 0;
    };
    std::vector<Line> lines;
    // The most pieces that one draw gives, for which room is kept before drawing.
    int mostPieces = 0;

    const Reward& draw(Random& random) const;
};

// The free summons of the gold card and of the rune card; a card's kind on the wire is its pool.
inline constexpr int kGoldPool = 0;
inline constexpr int kRunePool = 1;
// The most that a pool refills to; a new player's pools are full at first look.
inline constexpr int kMostFreeSummons = 999;

struct SummonCard {
    int id = 0;
    int pool = kNone;  // none: a limited card; those take turns, a week each
    Currency currency = Currency::kGold;
    int price = 0;
    int multiple = 0;
    int bonus = 0;      // added to a paid summon of `multiple`
    int epicSouls = 0;  // given with each draw
    DropTable drops;

    int nameText() const { return 76000 + id; }
    int exText() const { return 76100 + id; }
};

// `id` is the item that is opened.
struct Chest {
    int id = 0;
    DropTable drops;
};

// Each shelf of the shop shows one of its wares at a time.
struct ShopRules {
    Seconds restockEvery = 0;
    int refreshRunes = 0;
    std::vector<std::vector<Ware>> shelves;
};

// The values are the tabs of the quest screen.
enum class QuestKind { kDaily, kWeekly, kCampaign, kGrowth, kFeat };

// A quest counts a deed, or else asks how far the player's army or campaign has come.
struct Quest {
    int id = 0;
    int chain = 0;
    int before = kNone;
    QuestKind kind = QuestKind::kFeat;
    Deed deed{};
    int (*standing)(const Request&) = nullptr;
    int target = 0;
    std::vector<Reward> rewards;

    int nameText() const { return 72000 + id; }
    int exText() const { return 73000 + chain; }
};

// What the shop, the summoning sanctum and the quest board hold out to every player.
struct Offers {
    ShopRules shop;
    std::array<Refill, 2> freeSummons{};
    Table<SummonCard> summons;
    Table<Chest> chests;
    Table<Quest> quests;

    // What is drawn and claimed is checked against what `campaign` and `lobby` make reachable and what the
    // new player of `lobby` holds from the start.
    static Offers load(const std::filesystem::path& folder, const Catalogue& catalogue,
                       const Campaign& campaign, const Lobby& lobby);
};

}  // namespace sixfold::server
