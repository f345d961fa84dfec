#pragma once

#include <array>
#include <vector>

#include "core/scene/list_view.h"
#include "core/scene/scene_scp.h"
#include "core/stf.h"

namespace sixfold::equip {

/// Sells equipment: one piece, or a basket of up to thirty that is filled in the multi-sale view. Both end in
/// the same question and the same request.
class EquipSale {
public:
    EquipSale(sceneScp& scene, const std::vector<equipStr>& equipData);

    /// Asks whether to sell this one piece.
    void showPopSell(const equipStr& piece);

private:
    static constexpr int maxSellCnt = 30;

    /// Empties the basket and scrolls both lists of the multi-sale view to the top.
    void initSellIdx();
    void emptyBasket();
    bool inBasket(std::int64_t idx) const;
    void addSellEquip(const equipStr& piece);
    void removeSellEquip(const equipStr& piece);
    void movePiece(std::int64_t idx, void (EquipSale::*move)(const equipStr&));
    void fillBasket(int highestGrade);
    void refillBasket(int highestGrade);

    void clickBtnSellMulti();
    void clickBtnSellMultiBack();
    void showEquipSellMulti();
    void showSellItem(Node& cell, const equipStr& piece) const;
    void showProceeds(Node& get) const;

    void clickBtnSellMultiOk();
    void showPopMultiSell();
    void askToSell(std::string what, std::string which);
    void clickPopSellYes();
    void clickPopSellNo();
    void netSell();
    void requestSell(const Reply& reply);
    int viewState() const;

    sceneScp& scene_;
    const std::vector<equipStr>& equipData_;
    Node& panelMultiSell_;
    Node& popSell_;
    ListView candidates_;
    ListView basket_;

    /// The basket, as the request carries it: a piece taken out leaves a hole.
    std::array<std::int64_t, maxSellCnt> selEquipIdx_{};
    int sellCount_ = 0;
    std::int64_t sellTotalGold_ = 0;
};

}  // namespace sixfold::equip
