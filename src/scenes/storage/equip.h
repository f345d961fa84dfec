#pragma once

#include <vector>

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "scenes/storage/equip_sale.h"

namespace sixfold::equip {

enum SCENE_STATE {
    MAIN,
    MULTI_SELL,
    POP_SELL,
    SELL_SUCCESS,
    GUIDE,
    SCENELOADING,
    NETLOADING,
    POPUP_ERROR,
    POPUP_MSG
};

constexpr const char* kCellPrefix = "Equip_";

/// Names a cell after a piece, and writes its name, picture, grade line and the badge of a worn one.
void showPieceCell(Node& cell, const Texts& texts, const equipStr& piece);

/// The equipment scene: the player's pieces in a grid that can be filtered by slot and sorted in three ways,
/// with the tapped piece in detail.
class equip : public sceneScp {
public:
    explicit equip(SceneSetup setup);

private:
    void onCreate() override;
    void onResume() override;

    void netEquip();
    void requestEquip(const Reply& reply);
    void setSort();

    void showEquipMain();
    void showEquipItem();
    void updateEquipSelect(std::int64_t idx);
    void showDetail();
    const equipStr* selected() const;

    void clickBtnSlot();
    void clickBtnSort();
    void clickBtnSell();

    Node& panelMain_;
    ListView list_;
    std::vector<equipStr> equipData_;
    EquipSale sale_{*this, equipData_};
    std::int64_t selectEquipIdx_;
    int maxEquipCnt_ = 0;
    /// The slot filter, -1 for all slots, and the sort mode.
    int nSlot_ = -1;
    int nSort_ = 0;
};

}  // namespace sixfold::equip
