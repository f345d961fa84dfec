#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "server/clock.h"
#include "server/database.h"
#include "server/failed_passwords.h"
#include "server/form.h"
#include "server/player.h"

namespace sixfold::server {

// The text of a request refused because the record would pass the bound that its reader takes.
inline constexpr int kRecordFull = 91056;

// How a player gets in: with a login and password, through a platform, or both. What is not set is empty.
struct Account {
    std::int64_t number = 0;
    std::string login;
    std::string passwordHash;
    std::string platform;  // as platformOf() writes it
};

// A new password with its hash, made before the request that sets it takes its turn.
struct HashedPassword {
    std::string password;
    std::string hash;
};

// The stored accounts with their players. Logins and names are unique whatever their letter case.
class Accounts {
public:
    // The wire carries a platform's user id and no proof of it, so platform sign-ins are refused unless
    // `trustPlatformIds` says that whoever can reach the server is trusted to name one.
    // Each record is read under `catalogue`, which must outlive this.
    Accounts(Database& database, const Catalogue& catalogue, Clock clock, bool trustPlatformIds);

    // The platform sign-in that a form names, or an empty text when it signs in with a login and password.
    std::string platformOf(const Form& form) const;

    std::optional<Account> withLogin(const std::string& login);
    std::optional<Account> withPlatform(const std::string& platform);
    // The account that a form's account fields name, if there is one. A wrong password refuses the request.
    std::optional<Account> find(const Form& form);
    // As find(), but a missing account refuses the request too.
    Account verify(const Form& form);

    // Refuses the request, without looking, while the account waits out a run of wrong passwords.
    bool isPassword(const Account& account, const std::string& password);
    // The hash handed over for this password, if there is one, or else a new one.
    std::string hashPassword(const std::string& password);
    // Argon2 is slow on purpose, so a request that sets a new password has it hashed before its turn, while
    // others are answered, and hands the hash over with its turn. Asked only of the endpoints that set one;
    // empty for a form whose two passwords differ, which is refused.
    static std::optional<std::string> newPasswordOf(const Form& form);
    // Empty when there is not enough memory.
    static std::optional<HashedPassword> hashAhead(const std::string& password);
    // The hash that this request's hashPassword() uses, given when its turn begins and dropped when it ends,
    // so that no password outlives its request.
    void handOver(std::optional<HashedPassword> hashed);
    // Whether a player other than the one called `ownName` has the name.
    bool isNameTaken(const std::string& name, const std::string& ownName = "");

    void create(const Account& account, const Player& player);
    void update(const Account& account);
    void remove(const Account& account);

    // The account's player, its meaning checked and settled under the catalogue (see settleRecord()). A
    // record that its reader refuses is damaged, and refuses the request.
    Player load(const Account& account);
    // Refuses the request, with nothing saved, when the record would be too long for load() to read
    // (kRecordFull), or would fail its model (a ServerFault).
    void save(const Account& account, const Player& player);

private:
    using Digest = std::array<unsigned char, 32>;

    // The record as it will be stored, once it is known to read back as it was written.
    std::string requireReadable(const Account& account, const Player& player) const;

    Digest digestOf(const std::string& password) const;
    bool matches(const Account& account, const std::string& password);

    Database& database_;
    const Catalogue& catalogue_;
    Clock clock_;
    bool trustPlatformIds_;
    FailedPasswords failures_;
    // Argon2 is slow on purpose and every request carries the password, so one that has matched its hash is
    // remembered as a digest, under a key that lasts for this run only.
    Digest digestKey_;
    std::map<std::string, Digest> matched_;
    std::optional<HashedPassword> handedOver_;
};

}  // namespace sixfold::server
