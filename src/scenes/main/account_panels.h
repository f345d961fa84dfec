#pragma once

#include <string>

#include "scenes/main/lobby.h"

namespace sixfold::main {

/// Whether the player signed in with an id and a password rather than through a platform.
bool usesGameAccount(const Settings& settings);

/// What the settings' account buttons lead to. A game account can be linked to a platform or deleted; a
/// platform's account can be detached, and then needs an id and a password. Each ends at the title, signed
/// out.
class AccountPanels {
public:
    explicit AccountPanels(Lobby& lobby);

private:
    void clickBtnAccount();
    void netConfigAcount();
    void requestConfigAcount(const Reply& reply);
    void showPopBreakingAccount();
    /// The form with the account's id, or the one that asks for a new id.
    Node& breakForm() const;
    void clickBtnBreakingIdCheck();
    void netIdCheck(const std::string& id);
    void clickBtnBreakingAccountConfirm();
    void netConfigBreaking(const std::string& id, const std::string& pass, const std::string& pass2);

    void clickBtnAccountDelete();
    void showPopDeleteAccount();
    void clickBtnAccountDeleteConfirm();
    void netConfigDelete(const std::string& pass);

    /// The account's fields with the id and the password that were typed.
    Form formWith(const std::string& id, const std::string& pass) const;
    /// Stores the credentials that hold from now on, and says that it is done.
    void complete(int state, int message, const std::string& id, const std::string& pass);
    void hidePanels();
    void cancel();
    void signOut();

    Lobby& lobby_;
    Settings& settings_;
    Node& breakPanel_;
    Node& deletePanel_;
    /// The id that the server knows for this login, if any.
    std::string userId_;
};

}  // namespace sixfold::main
