#pragma once

#include <string>
#include <vector>

#include "core/scene/list_view.h"
#include "scenes/main/lobby.h"

namespace sixfold::main {

/// A letter. Its label is chosen by `type`; its body is chosen by `code` and filled with `text`.
struct postData {
    int index = 0;
    int type = 0;
    int code = 0;
    std::string text;
    std::string time;
    RewardSlots attachments;
};

/// The player's letters: a list, the open letter with its attachments, and the two ways to collect them.
class PostBox {
public:
    explicit PostBox(Lobby& lobby);

    /// Asks for the list, anew after everything that may have changed it.
    void netPost();

private:
    void clickBtnPost();
    void clickBtnPostClose();
    void showPostBase();
    void requestPost(const Reply& reply);
    void showPostItem();
    void selectPost(int index);
    void showPostDetail();
    void showLetter(bool shown);

    void clickBtnPostGet();
    void netPostGet(int index);
    void requestPostGet(const Reply& reply);
    std::string receivedLine(const Reward& reward) const;

    void clickBtnPostAllGet();
    void netPostGetAll();
    void requestPostGetAll(const Reply& reply);

    void storeWallet(const Reply& data);
    /// With nothing to tell, it goes straight on to the new list.
    void showReceived(int state, std::string body);

    Lobby& lobby_;
    Node& panel_;
    Node& ui_;
    ListView list_;
    std::vector<postData> mPost_;
    int selectPostIdx_ = -1;
    /// The next list with letters opens its first.
    bool checkFirst_ = false;
};

}  // namespace sixfold::main
