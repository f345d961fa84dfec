#pragma once

#include <cstdint>
#include <map>

#include "server/clock.h"

namespace sixfold::server {

// Makes guessing an account's password slow. After a few wrong passwords in a row, the account takes no
// password at all for a while, and each further failure doubles that wait up to a ceiling. The right password
// once the wait is over clears the count, so the owner is kept out no longer than the wait. It is kept in
// memory only, and a restart forgets it.
class FailedPasswords {
public:
    static constexpr int kFreeTries = 5;
    static constexpr Seconds kFirstWait = 30;
    static constexpr Seconds kLongestWait = 15 * kMinute;

    // Refuses the request while the account waits, before its password is looked at.
    void requireOpen(std::int64_t account, Seconds now) const;
    void note(std::int64_t account, bool right, Seconds now);

private:
    struct Record {
        int failures = 0;
        Seconds closedUntil = 0;
    };

    std::map<std::int64_t, Record> records_;
};

}  // namespace sixfold::server
