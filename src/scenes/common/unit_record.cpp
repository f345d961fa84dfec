/*
 * Maps the keys of unit replies to the fields of unitStr. The three lists build on each other, so
 * a key added to unitFields() is also read by the other two, and one added to listedUnitFields()
 * also by ownUnitFields().
 */
#include "scenes/common/unit_record.h"

namespace sixfold {
namespace {

/// An array by slot: the main hero's key follows no pattern, the lieutenants' keys are numbered from 1.
template <class Type>
Field<unitStr> bySlot(const char* mainKey, const char* subPattern,
                      std::array<Type, kHeroSlots> unitStr::*member) {
    // The lambda outlives this call and keeps the two keys as bare pointers, so they must be
    // string literals or live as long as the field. Slot 0 reads `mainKey`; slots 1 to 3 put their
    // number into the pattern, so "s{0}HeroImg" becomes "s1HeroImg" for the first lieutenant.
    return Field<unitStr>([=](unitStr& unit, const Reply& row) {
        auto& slots = unit.*member;
        row[mainKey].into(slots[0]);
        for (int slot = 1; slot < kHeroSlots; ++slot) row.numbered(subPattern, slot).into(slots[slot]);
    });
}

}  // namespace

Fields<unitStr> unitFields() {
    return {{"index", &unitStr::idx},
            {"lv", &unitStr::lv},
            {"exp", &unitStr::exp},
            {"state", &unitStr::state},
            {"pos", &unitStr::pos},
            bySlot("mHero", "sHero{0}", &unitStr::hIdx),
            {"solIdx", &unitStr::sIdx},
            {"solClass", &unitStr::sClass},
            {"solName", &unitStr::sName},
            {"solImg", &unitStr::sImg},
            {"solTIdx", &unitStr::stIdx},
            {"solTier", &unitStr::sTier},
            {"solTName", &unitStr::stName},
            {"solTImg", &unitStr::stImg},
            {"sHeroCount", &unitStr::sHeroCnt},
            {"power", &unitStr::power}};
}

Fields<unitStr> listedUnitFields() {
    return unitFields().with({bySlot("mHeroImg", "s{0}HeroImg", &unitStr::hImg),
                              bySlot("mHeroName", "s{0}HeroName", &unitStr::hName),
                              bySlot("mHeroRein", "s{0}HeroRein", &unitStr::hRein),
                              bySlot("mHeroGrade", "s{0}HeroGrade", &unitStr::hGrade)});
}

Fields<unitStr> ownUnitFields() {
    // Only hHealth is added here; records read through the other two lists keep its initial zeros.
    return listedUnitFields().with({bySlot("mHeroHealth", "s{0}HeroHealth", &unitStr::hHealth)});
}

}  // namespace sixfold
