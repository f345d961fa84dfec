/*
 * Runs short scripts through the driver and checks that a failing gift stops them, with an error
 * that names the cause and the script's line. The driver answers with one JSON object a line,
 * which answersTo() parses back.
 */
#include "tools/drive/driver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace sixfold::drive {
namespace {

// The answers to a script that ends with a gift, up to the first that fails.
std::vector<nlohmann::json> answersTo(const std::string& gift) {
    Session session(Options{.seed = 1});
    Driver driver(session);
    std::istringstream script("signup giver\n" + gift + "\nframes 1\n");
    std::ostringstream answers;
    EXPECT_FALSE(driver.runAll(script, answers, true));
    std::istringstream lines(answers.str());
    std::vector<nlohmann::json> replies;
    for (std::string line; std::getline(lines, line);) replies.push_back(nlohmann::json::parse(line));
    return replies;
}

TEST(Driver, AScriptStopsAtAGiftThatItsServerRefusesOrThatGivesNothing) {
    const std::pair<const char*, const char*> gifts[] = {
        {"give gold 999999999", "the server refused with text 91161"},
        {"give gold -5", "a gift needs an amount above 0"},
        {"give item 1 0", "a gift needs an amount above 0"},
    };
    for (const auto& [gift, error] : gifts) {
        SCOPED_TRACE(gift);
        const std::vector<nlohmann::json> replies = answersTo(gift);
        // One answer for the signup and one for the gift: a third would mean that "frames 1" still
        // ran. The check also guards the indexing below.
        ASSERT_EQ(replies.size(), 2u);
        EXPECT_EQ(replies[0]["ok"], true);
        EXPECT_EQ(replies[1]["ok"], false);
        EXPECT_EQ(replies[1]["line"], 2);
        EXPECT_EQ(replies[1]["error"], error);
    }
}

}  // namespace
}  // namespace sixfold::drive
