/*
 * Saves settings, a password and configurations in a temporary folder, damages or swaps the files
 * and reads them again. A damaged setting falls back to its default and an undecryptable password
 * reads as empty, but a faulty configuration throws an error that names its file.
 */
#include "core/settings.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/config.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace sixfold {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct SettingsTest : testing::Test {
    // Builds a new object from the folder on each call, so it shows what was saved and nothing
    // that another object holds in memory.
    Settings open() const { return {data.path(), Config().checkValues}; }

    TempFolder data;
};

TEST_F(SettingsTest, ATamperedValueReadsAsItsDefaultAndSparesTheOthers) {
    Settings settings = open();
    for (const char* key : {"edited", "swapped", "mangled", "kept"}) settings.setInt(key, -3);
    settings.setString("name", "아리아");
    ASSERT_TRUE(settings.save());
    settings.setInt("unsaved", 1);

    auto stored = nlohmann::json::parse(*readFile(data.path() / "settings.json"));
    // Changes the value but leaves the rest of the entry, which then no longer matches it.
    stored["edited"]["value"] = "9";
    // The copied entry is intact and even holds the same number, -3, so it is refused only because
    // the check also depends on the key.
    stored["swapped"] = stored["kept"];
    stored["mangled"] = 5;
    data.write("settings.json", stored.dump());

    const Settings reopened = open();
    for (const char* key : {"edited", "swapped", "mangled", "unsaved"})
        EXPECT_EQ(reopened.getInt(key, 7), 7) << key;
    EXPECT_EQ(reopened.getInt("kept"), -3);
    EXPECT_EQ(reopened.getString("name"), "아리아");
    // The check values take part as well: with a different set, even the untouched entry doesn't
    // count as present.
    EXPECT_FALSE(Settings(data.path(), {"a", "b", "c", "d", "e"}).hasKey("kept"));

    // A file cut off in the middle opens as an empty store and doesn't stop the program.
    data.write("settings.json", "{\"kept\": ");
    EXPECT_FALSE(open().hasKey("kept"));
}

TEST_F(SettingsTest, ThePasswordIsEncryptedPrivateAndOutOfThePlainStoresReach) {
    ASSERT_TRUE(ProtectedStore(data.path()).setPass("open sesame"));
    EXPECT_EQ(ProtectedStore(data.path()).pass(), "open sesame");
    // Covers each file in the folder, the key included: only the owner may read or write it.
    for (const auto& entry : fs::directory_iterator(data.path() / "secrets")) {
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_THAT(*readFile(entry), testing::Not(HasSubstr("sesame")));
    }
    // The plain store refuses this key in both directions, so the password can't end up in
    // settings.json by mistake.
    EXPECT_THROW(open().getString("pass"), std::logic_error);
    EXPECT_THROW(open().setString("pass", "x"), std::logic_error);

    // With another key in place the stored password can't be decrypted, which reads as an empty
    // password and not as an error.
    data.write("secrets/key", std::string(32, 'k'));
    EXPECT_EQ(ProtectedStore(data.path()).pass(), "");
}

TEST_F(SettingsTest, AConfigurationOverridesOnlyWhatItNamesAndAFaultyOneNamesItsFile) {
    const Config config = Config::load(data.write("good.json", R"({"gameHost": "a.example:8443"})"));
    EXPECT_EQ(config.gameHost, "a.example:8443");
    EXPECT_EQ(config.webHost, Config().webHost);

    const auto namesTheFile = testing::ThrowsMessage<std::runtime_error>(HasSubstr("bad.json"));
    const auto load = [this] { Config::load(data.path() / "bad.json"); };
    // No bad.json exists yet, so this first call covers the missing file.
    EXPECT_THAT(load, namesTheFile);
    // Keys are matched exactly, so gamehost isn't taken for gameHost but reported as an error.
    for (const char* text :
         {"{", "[]", R"({"gamehost": "x"})", R"({"webHost": []})", R"({"achievementIds": ["a"]})",
          R"({"checkValues": ["a", "b", "c", "d", "e"]})"}) {
        data.write("bad.json", text);
        EXPECT_THAT(load, namesTheFile) << text;
    }
}

}  // namespace
}  // namespace sixfold
