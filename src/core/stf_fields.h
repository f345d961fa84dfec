#pragma once

#include "core/reply.h"
#include "core/stf.h"

// The keys that every reply about these records has. A reader adds its own with Fields::with().

namespace sixfold {

/// All but the sale price, `bEquip` and the wearer's name and portrait.
Fields<equipStr> equipFields();
/// All but `bUse` and the sale price.
Fields<itemStr> itemFields();
Fields<skinStr> skinFields();

}  // namespace sixfold
