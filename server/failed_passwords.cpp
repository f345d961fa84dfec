#include "server/failed_passwords.h"

#include <algorithm>

#include "server/refusal.h"

namespace sixfold::server {

void FailedPasswords::requireOpen(std::int64_t account, Seconds now) const {
    const auto record = records_.find(account);
    require(record == records_.end() || record->second.closedUntil <= now, kWaitAfterFailures);
}

void FailedPasswords::note(std::int64_t account, bool right, Seconds now) {
    if (right) {
        records_.erase(account);
        return;
    }
    Record& record = records_[account];
    const int beyondFree = ++record.failures - kFreeTries;
    if (beyondFree < 0) return;
    const Seconds wait = kFirstWait << std::min(beyondFree, 5);
    record.closedUntil = now + std::min(wait, kLongestWait);
}

}  // namespace sixfold::server
