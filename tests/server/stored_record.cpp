/*
 * Checks that the text logged since a given length is a single short refusal for account 1, with
 * no wording from a failed standard-library lookup in it.
 */
#include "tests/server/stored_record.h"

#include <gmock/gmock.h>

namespace sixfold::server {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

void expectOneLine(const CapturedLog& log, std::size_t logged, const std::string& said,
                   const std::string& context) {
    // `logged` must be a length taken earlier from this same log, because substr throws past the
    // end.
    const std::string line = log.text().substr(logged);
    EXPECT_THAT(line, AllOf(HasSubstr("account 1 is damaged: " + said), Not(HasSubstr("map::at")),
                            Not(HasSubstr("_M_range_check"))))
        << context;
    EXPECT_EQ(std::ranges::count(line, '\n'), 1) << context << ": " << line;
    EXPECT_LE(line.size(), 400U) << context;
}

}  // namespace sixfold::server
