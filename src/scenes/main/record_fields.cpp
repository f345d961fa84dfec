/*
 * Maps the keys of the server's replies to members of the player's record. The field sets build on
 * one another: the wallet grows into the purse, and the purse into the stamina set, so a reply can
 * be read with just the part it carries. A full load fills one record from the standing, stamina
 * and main hero sets in turn.
 */
#include "scenes/main/record_fields.h"

#include "core/numbers.h"
#include "scenes/common/wallet.h"

namespace sixfold::main {
namespace {

// Stores a value with its sign turned, so 120 becomes -120. The saturating subtraction matters for
// the lowest int, whose negation does not fit into an int.
template <int mainstr::*Offset>
void readNegated(mainstr& player, const Reply& value) {
    player.*Offset = saturatingSub(0, value.integer());
}

const Fields<mainstr> kStandingFields{
    {"name", &mainstr::name},
    {"scenario", &mainstr::scenario},
    {"attDay", &mainstr::attDay},
    {"nowStage", &mainstr::nowStage},
    {"nowBack", &mainstr::back},
    {"post", &mainstr::post},
    {"stMax", &mainstr::stMax},
    {"stMaxHave", &mainstr::stMaxHave},
    {"stHealTime", &mainstr::stHealTime, kWholeNumber},
    {"stHealAmount", &mainstr::stHealAmount},
    {"freePass", &mainstr::freePass},
    {"d1Pass", &mainstr::d1Pass},
    {"d2Pass", &mainstr::d2Pass},
    {"d3Pass", &mainstr::d3Pass},
    {"skinTicket", &mainstr::skinTicket},
};

}  // namespace

Fields<mainstr> purseFields() {
    return walletFields().with({{"stamina", &mainstr::stamina}});
}

Fields<mainstr> staminaFields() {
    return purseFields().with({{"stTime", &mainstr::stTime, kWholeNumber},
                               {"stBuyCnt", &mainstr::stBuyCnt},
                               {"stBuyType", &mainstr::stBuyType},
                               {"stBuyNeed", &mainstr::stBuyNeed},
                               {"stGetAmount", &mainstr::stGetAmount}});
}

Fields<mainstr> mainHeroFields() {
    // Only the two x offsets change sign; the y offsets are stored as they come.
    return {{"mHeroIdx", &mainstr::mHeroIdx},      {"mHeroSkin", &mainstr::mHeroSkin},
            {"mHeroImg1", &mainstr::mHeroImg1},    {"mHeroImg2", &mainstr::mHeroImg2},
            {"mPx1", readNegated<&mainstr::mPx1>}, {"mPy1", &mainstr::mPy1},
            {"mPx2", readNegated<&mainstr::mPx2>}, {"mPy2", &mainstr::mPy2},
            {"mMarry", &mainstr::mMarry},          {"mAffection", &mainstr::mAffection}};
}

mainstr readPlayerRecord(const Reply& row) {
    mainstr player = row.read(kStandingFields);
    // Each fill adds its own fields to the record begun above.
    staminaFields().fill(player, row);
    mainHeroFields().fill(player, row);
    return player;
}

}  // namespace sixfold::main
