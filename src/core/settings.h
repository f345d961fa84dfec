#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace sixfold {

/// The names of the local settings. The password is not among them: see ProtectedStore.
namespace myPrefs {
// The account
constexpr std::string_view uuId = "uuId", uPId = "uPId", id = "id", uLoginType = "uLoginType";
// Preferences
constexpr std::string_view uLang = "uLang", uBgm = "uBgm", uEffect = "uEffect", uMainCha = "uMainCha";
// Battle options
constexpr std::string_view uSkillCutIn = "uSkillCutIn", uSpeed = "uSpeed", uAuto = "uAuto",
                           uAutoSkill = "uAutoSkill";
// The last choice on the stage map
constexpr std::string_view uLastChapter = "uLastChapter", uLastDifficult = "uLastDifficult",
                           uLastStage = "uLastStage";
// What has happened on this device
constexpr std::string_view uRating = "uRating", uScenario = "uScenario", tutorial = "tutorial";
constexpr std::array<std::string_view, 6> aChapter{"aChapter1", "aChapter2", "aChapter3",
                                                   "aChapter4", "aChapter5", "aChapter6"};
constexpr std::array<std::string_view, 6> tuto{"tuto1", "tuto2", "tuto3", "tuto4", "tuto5", "tuto6"};
}  // namespace myPrefs

/// The local settings: integers and texts by name, kept in one file. Each value is stored beside a keyed
/// digest, and one that was tampered with counts as missing. Changes reach the disk only through save().
class Settings {
public:
    using CheckValues = std::array<std::string, 5>;

    Settings(const std::filesystem::path& dataDir, CheckValues checkValues);

    bool hasKey(std::string_view key) const { return find(key) != nullptr; }
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, int value) { setString(key, std::to_string(value)); }
    void setString(std::string_view key, std::string_view value);
    void deleteAll() { values_.clear(); }

    /// False, with the reason in the log, when the disk refuses; the values still hold for this run.
    bool save() const;
    /// setInt(), then save().
    void saveInt(std::string_view key, int value);

private:
    const std::string* find(std::string_view key) const;
    std::string digest(const std::string& key, const std::string& value) const;

    std::filesystem::path file_;
    CheckValues checkValues_;
    std::map<std::string, std::string, std::less<>> values_;
};

/// The account password, kept apart from the settings and encrypted with a key drawn for this installation.
/// Both files are readable by their owner alone.
class ProtectedStore {
public:
    explicit ProtectedStore(const std::filesystem::path& dataDir);

    /// Empty when none is stored, or when its files are damaged.
    const std::string& pass() const { return pass_; }
    /// Saves at once. False, with the reason in the log, when the disk refuses.
    bool setPass(std::string pass);

private:
    std::filesystem::path keyFile_;
    std::filesystem::path passFile_;
    std::string pass_;
};

}  // namespace sixfold
