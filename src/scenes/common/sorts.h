#pragma once

#include <algorithm>
#include <functional>

// The two orders of every list. `key` is a field or a function of a record, and passes are chained with the
// deciding key last: `sortDesc(pieces, &equipStr::type); sortAsc(pieces, &equipStr::grade);`

namespace sixfold {

/// Highest key first. Records with equal keys keep their order.
template <class Records, class Key>
void sortDesc(Records& records, Key key) {
    std::ranges::stable_sort(records, std::greater{}, key);
}

/// Lowest key first. Records with equal keys come out in reverse order.
template <class Records, class Key>
void sortAsc(Records& records, Key key) {
    sortDesc(records, key);
    std::ranges::reverse(records);
}

}  // namespace sixfold
