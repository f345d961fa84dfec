#pragma once

#include <set>
#include <span>
#include <vector>

#include "server/catalogue.h"
#include "server/reward.h"

namespace sixfold::server {

struct Campaign;
struct Lobby;
struct Offers;

// The heroes and items that play can bring a player in time, as the catalogue stands: what the new player's
// kit, the letters, coupons, boards, goods, stages, shop, summons, opened chests and quests give, a hero
// recruited for a price that play can pay, and the epic souls of a hero drawn again. A quest's target is
// bounded by these rather than by everything that the catalogue lists, since a hero that nothing gives is
// never owned and a manual that nothing gives is never read.
class PlayGives {
public:
    // `offers` holds the shop, the summons and the chests; `questRewards` what the quests give.
    PlayGives(const Catalogue& catalogue, const Campaign& campaign, const Lobby& lobby, const Offers& offers,
              std::span<const std::vector<Reward>> questRewards);

    const std::set<int>& heroes() const { return heroes_; }
    bool gives(RewardType type, int id = 0) const;
    // The items of `kind` that play gives.
    std::vector<const ItemDef*> items(ItemKind kind) const;

private:
    void add(const Reward& reward);
    void addAll(std::span<const Reward> rewards);
    bool canPay(const HeroDef& hero) const;

    const Catalogue* catalogue_;
    std::set<int> heroes_;
    std::set<int> items_;
    std::set<RewardType> wealth_;
};

}  // namespace sixfold::server
