/*
 * Shows one banner at a time and hides it when its seconds have run down.
 */
#include "scenes/battle/scene/notice.h"

#include "core/text_ids.h"
#include "engine/node.h"

namespace sixfold::battle {

void Notice::setNotice(NOTICE code) {
    // Codes start at 1: ARR_ADVISE is 3 and gives BATTLENOTICE1 + 2, so the enum must keep the
    // order of the texts.
    banner_.show()["Text"].setTextId(ENUM_UI::BATTLENOTICE1 + static_cast<int>(code) - 1);
    noticeTimer_ = code == NOTICE::ARR_DEFAULT ? 5 : 3;
}

void Notice::delNotice() {
    banner_.hide();
}

void Notice::updateNotice(float seconds) {
    if (!banner_.shown()) return;
    noticeTimer_ -= seconds;
    if (noticeTimer_ <= 0) delNotice();
}

}  // namespace sixfold::battle
