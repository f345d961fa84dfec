#include "server/json_file.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace sixfold::server {
namespace {

struct Spelling {
    RewardType type;
    std::string_view name;
    bool hasId = false;
};

constexpr Spelling kSpellings[] = {
    {RewardType::kGold, "gold"},
    {RewardType::kRunes, "runes"},
    {RewardType::kPremiumRunes, "premiumRunes"},
    {RewardType::kStamina, "stamina"},
    {RewardType::kFreePass, "freePass"},
    {RewardType::kDungeonPass1, "pass1"},
    {RewardType::kDungeonPass2, "pass2"},
    {RewardType::kDungeonPass3, "pass3"},
    {RewardType::kSkinTicket, "skinTicket"},
    {RewardType::kHero, "hero", true},
    {RewardType::kEquipment, "equipment", true},
    {RewardType::kItem, "item", true},
    {RewardType::kSkin, "skin", true},
};

}  // namespace

void readJsonFile(const std::filesystem::path& file, const std::function<void(const nlohmann::json&)>& read) {
    try {
        std::ifstream stream(file);
        if (!stream) throw std::runtime_error("it cannot be opened");
        read(nlohmann::json::parse(stream));
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + error.what());
    }
}

void from_json(const nlohmann::json& json, Reward& reward) {
    const auto name = json.at(0).get<std::string>();
    const auto* spelling = std::ranges::find(kSpellings, name, &Spelling::name);
    if (spelling == std::end(kSpellings)) throw std::runtime_error("unknown reward " + name);
    if (spelling->hasId) {
        reward = {spelling->type, json.at(1).get<int>(), json.size() > 2 ? json[2].get<int>() : 1};
    } else {
        reward = {spelling->type, 0, json.at(1).get<int>()};
    }
}

void to_json(nlohmann::json& json, const Reward& reward) {
    const auto* spelling = std::ranges::find(kSpellings, reward.type, &Spelling::type);
    json = nlohmann::json::array({spelling->name});
    if (spelling->hasId) json.push_back(reward.id);
    json.push_back(reward.amount);
}

}  // namespace sixfold::server
