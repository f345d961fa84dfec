/*
 * Maps the keys of a server reply to the members of the hero and skill records, and takes a hero's
 * four stats out for comparison. Most entries pair a key with a member directly; the two
 * countdowns go through readCountdown, which keeps them from being negative.
 */
#include "scenes/unit/hero_records.h"

#include <algorithm>

namespace sixfold::unit {
namespace {

/// A countdown that runs out reloads the unit, so one that arrived overdue would reload it without end.
template <class Record, auto Member>
void readCountdown(Record& record, const Reply& value) {
    using Seconds = std::remove_reference_t<decltype(record.*Member)>;
    // An overdue -5 is stored as 0 and 90 stays 90. The cast gives the member's own type, double
    // for hTime and float for stTime.
    record.*Member = static_cast<Seconds>(std::max(value.integer(), 0));
}

}  // namespace

// These are the full stats, with the part from affection included. The casts are required, as
// braces do not allow an int variable to narrow to float.
heroTempStr statsOf(const heroStr& hero) {
    return {static_cast<float>(hero.str), static_cast<float>(hero.wis), static_cast<float>(hero.dex),
            static_cast<float>(hero.luk)};
}

// The single entry "e{0}" serves the whole eIdx array. skinHave has no key here: it starts at 1
// and changes when a skin is put on.
Fields<heroStr> heroFields() {
    return {{"idx", &heroStr::idx},
            {"hIdx", &heroStr::hIdx},
            {"kind", &heroStr::kind},
            {"job", &heroStr::job},
            {"grade", &heroStr::grade},
            {"name", &heroStr::name},
            {"ex", &heroStr::ex},
            {"sex", &heroStr::sex},
            {"rein", &heroStr::rein},
            {"img1", &heroStr::img1},
            {"img2", &heroStr::img2},
            {"skin", &heroStr::skin},
            {"px1", &heroStr::px1},
            {"py1", &heroStr::py1},
            {"px2", &heroStr::px2},
            {"py2", &heroStr::py2},
            {"skinNum", &heroStr::skinNum},
            {"main", &heroStr::main},
            {"state", &heroStr::state},
            {"sTime", &heroStr::sTime, kWholeNumber},
            {"health", &heroStr::health},
            {"hurt", &heroStr::hurt},
            {"hTime", readCountdown<heroStr, &heroStr::hTime>},
            {"str", &heroStr::str},
            {"wis", &heroStr::wis},
            {"dex", &heroStr::dex},
            {"luk", &heroStr::luk},
            {"af_str", &heroStr::af_str},
            {"af_wis", &heroStr::af_wis},
            {"af_dex", &heroStr::af_dex},
            {"af_luk", &heroStr::af_luk},
            {"e{0}", &heroStr::eIdx},
            {"marry", &heroStr::marry},
            {"affection", &heroStr::affection}};
}

// The keys sIdx and hIdx are easily confused: sIdx fills skIdx, while hIdx names the owner by the
// hero's idx, not by its hIdx.
Fields<skillStr> skillFields() {
    return {{"idx", &skillStr::idx},
            {"hIdx", &skillStr::hIdx},
            {"sIdx", &skillStr::skIdx},
            {"lv", &skillStr::lv},
            {"maxLv", &skillStr::maxLv},
            {"state", &skillStr::state},
            {"stTime", readCountdown<skillStr, &skillStr::stTime>},
            {"type", &skillStr::type},
            {"name", &skillStr::name},
            {"ex", &skillStr::ex},
            {"img", &skillStr::img},
            {"val1", &skillStr::val1},
            {"val2", &skillStr::val2},
            {"val3", &skillStr::val3},
            {"fTime", &skillStr::fTime, kWholeNumber},
            {"rTime", &skillStr::rTime, kWholeNumber},
            {"skTime", &skillStr::skTime, kWholeNumber}};
}

}  // namespace sixfold::unit
