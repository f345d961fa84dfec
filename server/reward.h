#pragma once

namespace sixfold::server {

// The values are the reward type codes of the wire.
enum class RewardType {
    kGold = 0,
    kRunes = 1,
    kHero = 10,
    kEquipment = 20,
    kItem = 30,
    kSkin = 40,
    kStamina = 90,
    kFreePass = 100,
    kDungeonPass1 = 101,
    kDungeonPass2 = 102,
    kDungeonPass3 = 103,
    kSkinTicket = 200,
    kPremiumRunes = 999,
};

// Something a player can be given. `id` names the hero, equipment kind, item or skin.
struct Reward {
    RewardType type = RewardType::kGold;
    int id = 0;
    int amount = 1;

    bool operator==(const Reward&) const = default;
};

}  // namespace sixfold::server
