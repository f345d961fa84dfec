#pragma once

#include <vector>

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "core/stf.h"
#include "scenes/common/count_picker.h"

namespace sixfold::inven {

enum SCENE_STATE {
    MAIN,
    POP_USE,
    POP_CNT,
    POP_CNT_SUCCESS,
    GUIDE,
    SCENELOADING,
    NETLOADING,
    POPUP_ERROR,
    POPUP_MSG
};

/// The item scene: the player's stacks, of which one piece can be used or several sold. It patches its own
/// copy of a stack after each, and asks for the list again only when a stack has run out.
class inven : public sceneScp {
public:
    explicit inven(SceneSetup setup);

private:
    void onCreate() override;
    void onResume() override;

    void netInven();
    void requestInven(const Reply& reply);
    void showInvenMain();
    void showInvenItem(Node& cell, const itemStr& stack) const;
    void updateInvenSelect(std::int64_t idx);
    void showDetail();
    itemStr* selected();

    void clickBtnUse();
    void netUse();
    void requestUse(const Reply& reply);

    void clickBtnSell();
    void showInvenCnt();
    void clickBtnInvenCntOk();
    void clickBtnInvenCntBack();
    void netInvenSell(int count);
    void requestInvenSell(const Reply& reply, int count);

    void showPopComplete(int state, int textCode, int val1, int val2);
    void confirmComplete();

    Node& panelMain_;
    Node& popCnt_;
    ListView list_;
    CountPicker picker_;
    std::vector<itemStr> itemData_;
    std::int64_t selectInvenIdx_;
};

}  // namespace sixfold::inven
