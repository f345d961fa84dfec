/*
 * Reads JSON files through the checked parser, and turns rewards into JSON arrays and back by one
 * table of spellings. Both file readers take the whole file into memory and hand the parsed
 * document to a callback. Failures with catalogue files come out as CatalogueError, those with
 * other files as std::runtime_error.
 */
#include "server/json_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/core.h>

#include "server/catalogue_checks.h"

namespace sixfold::server {
namespace {

constexpr RewardSpelling kSpellings[] = {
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

void readJsonFile(const std::filesystem::path& file, const std::function<void(const CheckedJson&)>& read) {
    try {
        std::ifstream stream(file);
        if (!stream) throw std::runtime_error("it cannot be opened");
        readChecked(parseChecked(std::string(std::istreambuf_iterator<char>(stream), {})), read);
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + error.what());
    }
}

void readCatalogueFile(const std::filesystem::path& folder, const std::string& name,
                       const std::function<void(const Field&)>& read) {
    std::ifstream stream(folder / name);
    if (!stream) throw CatalogueError(fmt::format("{}: it cannot be opened in {}", name, folder.string()));
    try {
        // The parse fills this and the field points to it and to the document. Both end with this
        // block, so `read` must copy out what it wants to keep.
        WrittenNumbers written;
        const CheckedJson document =
            parseChecked(std::string(std::istreambuf_iterator<char>(stream), {}), &written);
        read(Field(name, document, "", &written));
    } catch (const CatalogueError&) {
        // A refusal made through a Field names the file already; the clause below would put the
        // name in front a second time.
        throw;
    } catch (const std::exception& error) {
        // A parse error, or an allocation that failed.
        throw CatalogueError(fmt::format("{}: {}", name, error.what()));
    }
}

std::span<const RewardSpelling> rewardSpellings() {
    return kSpellings;
}

const RewardSpelling& spellingOf(const std::string& name) {
    const auto* spelling = std::ranges::find(kSpellings, name, &RewardSpelling::name);
    if (spelling == std::end(kSpellings)) throw std::runtime_error("unknown reward " + name);
    return *spelling;
}

// The type must have an entry in the table: unlike the lookup by name, this one does not check for
// a miss.
const RewardSpelling& spellingOf(RewardType type) {
    return *std::ranges::find(kSpellings, type, &RewardSpelling::type);
}

// A stored reward is written whole, as rewardJson() writes it.
void from_json(const CheckedJson& json, Reward& reward) {
    if (!json.is_array() || json.empty()) misplaced(json, R"(a reward, as ["item", 11, 3])");
    const auto spelling = std::ranges::find_if(kSpellings, [&](const RewardSpelling& each) {
        return json[0].is_string() && json[0].get_ref<const std::string&>() == each.name;
    });
    if (spelling == std::end(kSpellings)) misplaced(json[0], "the name of a reward");
    // Stricter than readReward(), which takes a missing amount as 1: here ["hero", 4001] is
    // refused, for a hero needs three values.
    const std::size_t size = spelling->hasId ? 3 : 2;
    if (json.size() != size) misplaced(json, fmt::format("a reward of {} values", size));
    // The amount is the last value. ["item", 11, 3] gives the id 11 and, from json[2], the amount
    // 3; ["gold", 500] gives the id 0 and, from json[1], the amount 500.
    reward = {spelling->type, spelling->hasId ? checkedNumber<int>(json[1]) : 0,
              checkedNumber<int>(json[size - 1])};
}

void to_json(CheckedJson& json, const Reward& reward) {
    json = rewardJson<CheckedJson>(reward);
}

}  // namespace sixfold::server
