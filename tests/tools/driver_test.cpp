#include "tools/drive/driver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace sixfold::drive {
namespace {

TEST(Driver, AScriptStopsAtACommandThatItsServerRefuses) {
    Session session(Options{.seed = 1});
    Driver driver(session);
    std::istringstream script("signup giver\ngive gold 999999999\nframes 1\n");
    std::ostringstream answers;
    EXPECT_FALSE(driver.runAll(script, answers, true));

    std::istringstream lines(answers.str());
    std::string line;
    std::vector<nlohmann::json> replies;
    while (std::getline(lines, line)) replies.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0]["ok"], true);
    EXPECT_EQ(replies[1]["ok"], false);
    EXPECT_EQ(replies[1]["line"], 2);
    EXPECT_EQ(replies[1]["error"], "the server refused with text 91161");
}

}  // namespace
}  // namespace sixfold::drive
