#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "server/checked_json.h"
#include "server/reward.h"

namespace sixfold::server {

// Hands a JSON file to `read`, as the tests read the client's text packs. Any failure, also one inside
// `read`, is thrown again with the file's name; a number that its field cannot hold, with its place in the
// file as well.
void readJsonFile(const std::filesystem::path& file, const std::function<void(const CheckedJson&)>& read);

class Field;
// Hands the catalogue file `name` of `folder` to `read`, as a field whose refusals name the file.
void readCatalogueFile(const std::filesystem::path& folder, const std::string& name,
                       const std::function<void(const Field&)>& read);

struct RewardSpelling {
    RewardType type;
    std::string_view name;
    bool hasId = false;
};

// Every reward's spelling, for a reader that checks the word itself.
std::span<const RewardSpelling> rewardSpellings();
// Throws for a name that is no reward's.
const RewardSpelling& spellingOf(const std::string& name);
const RewardSpelling& spellingOf(RewardType type);

// A reward is written ["gold", 500] for wealth, and ["item", 11, 3] or ["hero", 4001] for things with an id.
template <typename Json>
Reward readReward(const Json& json) {
    const RewardSpelling& spelling = spellingOf(json.at(0).template get<std::string>());
    if (!spelling.hasId) return {spelling.type, 0, json.at(1).template get<int>()};
    return {spelling.type, json.at(1).template get<int>(), json.size() > 2 ? json[2].template get<int>() : 1};
}

template <typename Json>
Json rewardJson(const Reward& reward) {
    const RewardSpelling& spelling = spellingOf(reward.type);
    Json json = Json::array({spelling.name});
    if (spelling.hasId) json.push_back(reward.id);
    json.push_back(reward.amount);
    return json;
}

void from_json(const CheckedJson& json, Reward& reward);
void to_json(CheckedJson& json, const Reward& reward);

}  // namespace sixfold::server
