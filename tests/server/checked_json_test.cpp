#include "server/checked_json.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sixfold::server {
namespace {

// Whatever is cut, the cut fits, ellipsis and all, and ends where a character does.
TEST(CheckedJsonTest, AClippedTextTakesAtMostTheBytesItIsGiven) {
    for (const std::string& text :
         {std::string(40, 'a'), std::string("ééééééééééé"), std::string("a€€€€€€")}) {
        for (std::size_t most = 0; most < text.size(); ++most) {
            const std::string clip = clipped(text, most);
            EXPECT_LE(clip.size(), most) << text << " in " << most;
            const std::size_t kept = clip.size() >= 3 ? clip.size() - 3 : clip.size();
            EXPECT_EQ(text.substr(0, kept), clip.substr(0, kept)) << text << " in " << most;
        }
        EXPECT_EQ(clipped(text, text.size()), text);
    }
}

// A conversion made outside readChecked() fails as any error does, for whatever catches std::exception.
TEST(CheckedJsonTest, AValueThatItsFieldCannotTakeIsAnError) {
    const CheckedJson json = parseChecked(R"({"count": 4294967297, "name": 5})");
    EXPECT_THROW(json.at("count").get<int>(), std::exception);
    EXPECT_THROW(json.at("name").get<std::string>(), std::exception);
}

}  // namespace
}  // namespace sixfold::server
