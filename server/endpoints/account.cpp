// Linking an account to a platform, breaking that link, and deleting an account.

#include "server/accounts.h"
#include "server/endpoints.h"
#include "server/names.h"

namespace sixfold::server {
namespace {

constexpr int kNothingToLink = 91036;
constexpr int kAccountAlreadyLinked = 91037;
constexpr int kPlatformAlreadyLinked = 91038;
constexpr int kNotAPlatform = 91039;
constexpr int kNotLinked = 91040;
constexpr int kLinked = 91048;
constexpr int kLinkBroken = 91086;
constexpr int kCannotDeleteLinked = 91087;
constexpr int kDeleted = 91089;

// Ties a platform to an account that already has a login and password. Both stay as they are, so
// the link is an addition and not a replacement.
Reply link(OpenRequest& request) {
    Accounts& accounts = request.accounts;
    const std::string platform = accounts.platformOf(request.form);
    require(!platform.empty(), kNotAPlatform);
    std::optional<Account> account = accounts.withLogin(request.form.text("id"));
    require(account.has_value(), kNothingToLink);
    require(accounts.isPassword(*account, request.form.text("pass")), kWrongPassword);
    // An account holds at most one platform and a platform belongs to at most one account, so both
    // sides are checked before the link is written.
    require(account->platform.empty(), kAccountAlreadyLinked);
    require(!accounts.withPlatform(platform), kPlatformAlreadyLinked);
    account->platform = platform;
    // The account here is a local value: without this call the link would be lost on return.
    accounts.update(*account);
    return Reply(kLinked);
}

// The login is empty for an account that has none yet, the case that breakLink fills in.
Reply tellLogin(OpenRequest& request) {
    return Reply().add("user", {{"uId", request.accounts.verify(request.form).login}});
}

// The account keeps the login it has, or takes a new one; the password is set anew either way.
Reply breakLink(OpenRequest& request) {
    const Form& form = request.form;
    Account account = request.accounts.verify(form);
    require(!request.accounts.platformOf(form).empty(), kNotLinked);
    // An account without a login must get one before its platform is cleared, or nothing would be
    // left to find it by.
    if (account.login.empty()) {
        requireFreeLogin(request.accounts, form.text("id"));
        account.login = form.text("id");
    }
    // This holds by itself for a login taken just above. An account that already had one must name
    // it again, so this request cannot rename it.
    require(account.login == form.text("id"), kWrongInput);
    requireNewPassword(form.text("pass"), form.text("pass2"));
    account.passwordHash = request.accounts.hashPassword(form.text("pass"));
    account.platform.clear();
    request.accounts.update(account);
    return Reply(kLinkBroken);
}

// A linked account is refused, so breakLink has to clear its platform first.
Reply deleteAccount(OpenRequest& request) {
    const Account account = request.accounts.verify(request.form);
    require(account.platform.empty(), kCannotDeleteLinked);
    request.accounts.remove(account);
    return Reply(kDeleted);
}

}  // namespace

void addAccountEndpoints(Endpoints& endpoints) {
    endpoints.add("0010_account_linking.php", link);
    endpoints.add("0011_account_getID.php", tellLogin);
    // This is the one request here that stores a new password, hence its own hashing mode.
    endpoints.add("0012_account_break.php", breakLink, Hashing::kNewPassword);
    endpoints.add("0013_account_delete.php", deleteAccount);
}

}  // namespace sixfold::server
