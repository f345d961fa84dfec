/*
 * Tests text lookup on small packs written to a temporary folder, then the wording of durations
 * and the filling of placeholders. The last test reads the shipped packs and compares them with
 * their own files, so it fails when a faulty text is added and not just when code changes.
 */
#include "core/texts.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/global_scp.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace sixfold {
namespace {

struct TextsTest : testing::Test {
    TextsTest() {
        // Id 5 is doubled to show that the first row wins. Its doubled backslash reaches the pack
        // as a backslash and an n, which the lookup must turn into a line break.
        writePack("00000000_System", "system",
                  {{5, "first\\nline"}, {5, "second"}, {11000, "a name"}, {99999, "in the wrong pack"}});
        writePack("00090000_Ui", "ui",
                  {{ENUM_UI::DAY, "{0}d"},
                   {ENUM_UI::HOUR, "{0}h"},
                   {ENUM_UI::MIN, "{0}m"},
                   {ENUM_UI::SEC, "{0}s"},
                   {ENUM_UI::MY1, "Soul of {0}"}});
        writePack("10000000_Scenario", "scenario", {{19999999, "story"}});
        writePack("100000000_Character", "character", {{100000000, "line"}});
    }

    void writePack(const std::string& file, const char* member,
                   std::vector<std::pair<int, std::string>> rows) {
        nlohmann::json pack;
        for (const auto& [id, text] : rows) {
            // The en and jp texts carry their language as a prefix, so a result shows which column
            // it came from.
            pack[member].push_back({{"idx", id}, {"kr", text}, {"en", "en " + text}, {"jp", "jp " + text}});
        }
        assets.write("04_text/" + file + ".json", pack.dump());
    }
    // The result follows this fixture's globals, so a changed name shows without loading again; it
    // must not outlive the fixture.
    Texts load() const { return {TextPacks::loadLangPack(assets.path()), globals}; }

    TempFolder assets;
    globalScp globals{.language = ENUM_TEXT_TYPE::KR, .gName = "Aria"};
};

TEST_F(TextsTest, LooksUpByPackAndLanguageAndFollowsThePlayersName) {
    const Texts texts = load();
    EXPECT_EQ(texts.getText(5), "first\nline");
    // The row exists, but not in the pack where this id is looked up. An unknown id gives the text
    // NULL and is noted in missing().
    EXPECT_EQ(texts.getText(99999), "NULL");
    EXPECT_THAT(texts.missing(), testing::ElementsAre(99999));
    EXPECT_EQ(texts.getTextLang(19999999, ENUM_TEXT_TYPE::JP), "jp story");
    // A language number that doesn't exist falls back to English.
    EXPECT_EQ(texts.getTextLang(100000000, -7), "en line");
    globals.gName = "Bo";
    // For this id the player's name takes the place of the pack's own text, "a name".
    EXPECT_EQ(texts.getText(11000), "Bo");
    EXPECT_EQ(texts.getTextLang(32500, ENUM_TEXT_TYPE::JP), "jp Soul of Bo");
}

TEST_F(TextsTest, AMalformedPackStopsTheStartAndIsNamed) {
    // The row has no jp text, and one incomplete row is enough to refuse the pack.
    assets.write("04_text/10000000_Scenario.json",
                 R"({"scenario": [{"idx": 10000000, "kr": "", "en": ""}]})");
    EXPECT_THAT([this] { load(); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("10000000_Scenario.json")));
}

TEST_F(TextsTest, Durations) {
    const Texts texts = load();
    // At most two units are shown, so 3661 seconds lose their last second and read 1h 1m. Only the
    // second form knows days: 90000 seconds are 25h in the first and 1d 1h in the second. The
    // clock form doesn't pad, giving 1:1, and turns those 25 hours into 2d.
    const struct {
        double time;
        const char *words, *withDays, *clock;
    } cases[] = {{-5, "", "", ""},           {1, "", "", ""},
                 {3, "2s", "2s", "2"},       {90.7, "1m 30s", "1m 30s", "1:30"},
                 {180, "3m", "3m", "3"},     {3661, "1h 1m", "1h 1m", "1:1"},
                 {86400, "24h", "1d", "24"}, {90000, "25h", "1d 1h", "2d"}};
    for (const auto& [time, words, withDays, clock] : cases) {
        EXPECT_EQ(texts.getTimeString(time), words) << time;
        EXPECT_EQ(texts.getTimeStringDay(time), withDays) << time;
        EXPECT_EQ(texts.getTimeStringSimple(time), clock) << time;
    }
}

TEST(TextFormat, NeverFailsAndNeverRescans) {
    // The first argument is itself the text {1} and must stay so, since inserted text isn't
    // searched for placeholders.
    EXPECT_EQ(formatText("{1} {0} {0}", "{1}", 2.5F), "2.5 {1} {1}");
    // Whatever has no matching argument stays as written, including the unclosed {0 at the end. In
    // {{0}} only the inner part is replaced, which gives {7}.
    EXPECT_EQ(formatText("} {2} {-1} {x} {} {{0}} {0", 7), "} {2} {-1} {x} {} {7} {0");
    EXPECT_EQ(formatText("{0:n0} {1:n0} {2:n0}", 1234567, -123456, 999), "1,234,567 -123,456 999");
}

TEST(TextFormat, StatTextsColourTheChange) {
    // The second number is the one shown, cut towards zero: 12.9 gives 12 and -1.5 gives -1. It is
    // green above the first number, red below it and plain when equal.
    EXPECT_EQ(setStatText(10, 12.9F), "<color=#00ff00>12</color>");
    EXPECT_EQ(setStatText(7, -1.5F), "<color=#ff0000>-1</color>");
    EXPECT_EQ(setStatText(5, 5), "5");
    // Far beyond the int range, so the shown number stops at the largest int.
    EXPECT_EQ(setStatText(1e30F, 1e30F), "2147483647");
}

// Collects which of the indices 0 to 9 a text uses, with or without a format after the colon. A
// set ignores order and repeats, so a translation may move a placeholder or use it twice.
std::set<int> placeholders(const std::string& text) {
    std::set<int> used;
    for (int index = 0; index < 10; ++index) {
        const std::string start = '{' + std::to_string(index);
        if (text.find(start + '}') != text.npos || text.find(start + ':') != text.npos) used.insert(index);
    }
    return used;
}

TEST(ShippedTexts, EveryEntryIsReachableAndItsLanguagesShareTheirPlaceholders) {
    const TextPacks packs = TextPacks::loadLangPack(builtAssets());
    std::size_t rows = 0;
    for (const auto& file : std::filesystem::directory_iterator(builtAssets() / "04_text")) {
        // Takes the first member of each pack file as its list of rows and counts them without the
        // loader.
        if (file.path().extension() == ".json") rows += nlohmann::json::parse(*readFile(file)).front().size();
    }
    // Entries are kept by id, so a row that is doubled or misplaced is missing here and the two
    // counts differ.
    EXPECT_EQ(packs.entries().size(), rows) << "an id is doubled or in the wrong pack";
    for (const auto& [id, entry] : packs.entries()) {
        for (const std::string& text : entry) {
            EXPECT_EQ(placeholders(text), placeholders(entry[0])) << id;
            // A text must be empty in all languages or in none, so no language shows a gap where
            // another has words.
            EXPECT_EQ(text.empty(), entry[0].empty()) << id;
        }
    }
}

}  // namespace
}  // namespace sixfold
