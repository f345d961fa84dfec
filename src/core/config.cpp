/*
 * Starts from the defaults and overwrites each setting that the JSON document names. load() walks
 * the document's keys, readMember() routes each one to an array or a text field, and whatever is
 * thrown on the way passes through readJsonFile(), which adds the file name.
 */
#include "core/config.h"

#include "core/json_file.h"
#include "core/text_format.h"

namespace sixfold {
namespace {

constexpr std::size_t kCheckValueLength = 6;

constexpr std::pair<std::string_view, std::string Config::*> kTextMembers[] = {
    {"gameHost", &Config::gameHost},         {"webHost", &Config::webHost},
    {"communityUrl", &Config::communityUrl}, {"supportAddress", &Config::supportAddress},
    {"packageId", &Config::packageId},       {"facebookAppId", &Config::facebookAppId}};

template <std::size_t Size>
void readList(std::array<std::string, Size>& list, const std::string& key, const Reply& value) {
    // Without this a longer list would lose its surplus texts unnoticed.
    if (value.size() != Size) throw UnreadableReply(formatText("\"{0}\" must list {1} texts", key, Size));
    int index = 0;
    for (std::string& element : list) element = value[index++].text();
}

void readMember(Config& config, const std::string& key, const Reply& value) {
    if (key == "achievementIds") return readList(config.achievementIds, key, value);
    if (key == "checkValues") return readList(config.checkValues, key, value);
    for (const auto& [name, member] : kTextMembers) {
        if (key == name) return value.into(config.*member);
    }
    throw UnreadableReply(formatText("\"{0}\" is not a known setting", key));
}

}  // namespace

Config Config::load(const std::filesystem::path& file) {
    Config config;
    readJsonFile(file, [&config](const Reply& document) {
        // A key that occurs twice is read twice, but document[key] finds its first value both
        // times, so the first wins.
        for (const std::string& key : document.keys()) readMember(config, key, document[key]);
        // Runs after all members are read, so it also covers defaults that the document left
        // alone.
        for (const std::string& value : config.checkValues) {
            if (value.size() != kCheckValueLength)
                throw UnreadableReply("a check value must have 6 characters");
        }
    });
    return config;
}

}  // namespace sixfold
