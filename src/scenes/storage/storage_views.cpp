/*
 * Small drawing and reply helpers that let the item and equipment scenes treat results and their
 * detail pane alike.
 */
#include "scenes/storage/storage_views.h"

#include "scenes/common/pictures.h"

namespace sixfold::storage {

int resultValue(const Reply& reply) {
    return reply["code"].has("val") ? reply["code"]["val"].integer() : 0;
}

// Exactly one of the two children is shown; the content is returned even while hidden.
Node& showDetailPane(Node& detail, bool selected) {
    detail["TextNo"].show(!selected);
    return detail["Item"].show(selected);
}

void showForSale(Node& item, int name, std::string_view folder, std::string_view img, int goldVal) {
    item["Top/Name"].setTextId(name);
    showPot(item["Pot"], folder, img);
    item["Info3/Val"].setNumber(goldVal);
}

}  // namespace sixfold::storage
