/*
 * Pairs the keys of a reply with the members of the equipment, item and outfit records, so that
 * readers share one table for each record.
 */
#include "core/stf_fields.h"

namespace sixfold {

Fields<equipStr> equipFields() {
    return {{"idx", &equipStr::idx},     {"eIdx", &equipStr::eIdx}, {"img", &equipStr::img},
            {"name", &equipStr::name},   {"ex", &equipStr::ex},     {"grade", &equipStr::grade},
            {"kind", &equipStr::kind},   {"slot", &equipStr::slot}, {"type", &equipStr::type},
            {"state", &equipStr::state}, {"hIdx", &equipStr::hIdx}, {"str", &equipStr::str},
            {"wis", &equipStr::wis},     {"dex", &equipStr::dex},   {"luk", &equipStr::luk}};
}

Fields<itemStr> itemFields() {
    return {{"idx", &itemStr::idx},   {"iIdx", &itemStr::iIdx}, {"cnt", &itemStr::cnt},
            {"name", &itemStr::name}, {"ex", &itemStr::ex},     {"img", &itemStr::img},
            {"kind", &itemStr::kind}, {"val", &itemStr::val}};
}

// Some keys differ from their members: "pX1" fills `px1` and "bHave" fills `have`. The
// description, artist, `pType`, price and ticket are not listed; unless a reader adds them, they
// keep their default of 0.
Fields<skinStr> skinFields() {
    return {{"idx", &skinStr::idx}, {"hIdx", &skinStr::hIdx}, {"name", &skinStr::name},
            {"num", &skinStr::num}, {"img1", &skinStr::img1}, {"img2", &skinStr::img2},
            {"pX1", &skinStr::px1}, {"pY1", &skinStr::py1},   {"pX2", &skinStr::px2},
            {"pY2", &skinStr::py2}, {"bHave", &skinStr::have}};
}

}  // namespace sixfold
