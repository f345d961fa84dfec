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

// A text that is not JSON is refused in this server's words: where it stops being JSON, by line and column,
// what stands there and what should, never the parser's own message.
TEST(CheckedJsonTest, TextThatIsNotJsonIsToldByLineColumnAndWhatShouldStandThere) {
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"{\"a\": 1,\n  , \"b\": 2}",
         "the document is unreadable after /a: line 2, column 3: ',' stands where a text in quotes should"},
        {"{\"a\": [1, 2}",
         "field /a is unreadable after /a/1: line 1, column 12: '}' stands where ']' should"},
        {"{\"a\": tru}", "field /a is unreadable: line 1, column 10: '}' is not JSON"},
        {"{\"a\": 1",
         "the document is unreadable after /a: line 1, column 8: the end of the text stands where"},
        // The last of the two would be read, and nothing would say that the first was there.
        {R"({"posts": [{"id": 1}, {"id": 2, "items": [], "id": 3}]})", "field /posts/1/id is written twice"},
        {R"({"a": {}, "a": 1})", "field /a is written twice"},
        // The same key spelt with an escape.
        {R"({"price": 100, "pr\u0069ce": 0})", "field /price is written twice"},
        // A character cut short is noticed only at the quote after it; an overlong one at its second byte.
        {"{\"a\": \"ab\xc3\"}",
         "field /a is unreadable: line 1, column 10: the byte 0xc3 begins no UTF-8 character"},
        {"{\"a\": [\"\xc0\xaf\"]}",
         "field /a is unreadable: line 1, column 9: the byte 0xc0 begins no UTF-8 character"},
        {"{\"a\": [1, 1e400]}",
         "field /a is unreadable after /a/0: line 1, column 11: the number 1e400 is past what a number may "
         "hold"},
    };
    for (const auto& [text, said] : cases) {
        try {
            parseChecked(text);
            ADD_FAILURE() << text;
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, std::string(said).size()), said) << text;
            EXPECT_EQ(std::string(error.what()).find("json.exception"), std::string::npos) << error.what();
        }
    }
}

// A number with an exponent or a fraction is kept as it was written, wherever it stands, for a refusal to
// quote: 6e3 is not 6000.0 to its author.
TEST(CheckedJsonTest, ANumberWithAnExponentIsKeptAsItWasWritten) {
    WrittenNumbers written;
    const CheckedJson json = parseChecked(R"({"a": [[1, 6e3], {"b": [2.50, 7]}], "c": 1E2})", &written);
    EXPECT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(&json["a"][0][1]), "6e3");
    EXPECT_EQ(written.at(&json["a"][1]["b"][0]), "2.50");
    EXPECT_EQ(written.at(&json["c"]), "1E2");
}

}  // namespace
}  // namespace sixfold::server
