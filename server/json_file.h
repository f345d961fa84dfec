#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "server/reward.h"

namespace sixfold::server {

// Hands a catalogue file to `read`. Any failure, also one inside `read`, is thrown again with the file's
// name.
void readJsonFile(const std::filesystem::path& file, const std::function<void(const nlohmann::json&)>& read);

// A reward is written ["gold", 500] for wealth, and ["item", 11, 3] or ["hero", 4001] for things with an id.
void from_json(const nlohmann::json& json, Reward& reward);
void to_json(nlohmann::json& json, const Reward& reward);

}  // namespace sixfold::server
