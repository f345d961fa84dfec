#include "server/accounts.h"

#include <fmt/core.h>
#include <sodium.h>

#include <stdexcept>

#include "server/faults.h"
#include "server/record_meaning.h"
#include "server/refusal.h"

namespace sixfold::server {
namespace {

constexpr int kUnknownPlatform = 91002;
constexpr int kBadPlatformId = 91003;
constexpr int kNoAccount = 91045;

constexpr int kOwnAccountType = -1;
constexpr int kLastPlatformType = 3;
constexpr std::size_t kLongestPlatformId = 128;

// The least that OWASP recommends for Argon2id; the server shares its process with the game.
constexpr unsigned long long kHashPasses = 2;
constexpr std::size_t kHashMemory = 19 << 20;

std::optional<std::string> argon2(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), kHashPasses, kHashMemory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return hash;
}

std::optional<Account> accountFrom(const Database::Columns& row) {
    if (row.empty()) return std::nullopt;
    return Account{std::stoll(row[0]), row[1], row[2], row[3]};
}

}  // namespace

std::string Accounts::platformOf(const Form& form) const {
    const int type = form.number("lType");
    if (type == kOwnAccountType) return "";
    require(type >= 1 && type <= kLastPlatformType && trustPlatformIds_, kUnknownPlatform);
    const std::string& id = form.text("pId");
    require(!id.empty() && id.size() <= kLongestPlatformId && id.find('\0') == id.npos, kBadPlatformId);
    return std::to_string(type) + ":" + id;
}

Accounts::Accounts(Database& database, const Catalogue& catalogue, Clock clock, bool trustPlatformIds)
    : database_(database),
      catalogue_(catalogue),
      clock_(std::move(clock)),
      trustPlatformIds_(trustPlatformIds) {
    if (sodium_init() < 0) throw std::runtime_error("Cannot start libsodium");
    randombytes_buf(digestKey_.data(), digestKey_.size());
    database_.run(R"(CREATE TABLE IF NOT EXISTS accounts (
        number INTEGER PRIMARY KEY,
        login TEXT COLLATE NOCASE UNIQUE,
        password_hash TEXT NOT NULL,
        platform TEXT UNIQUE,
        name TEXT COLLATE NOCASE UNIQUE,
        player TEXT NOT NULL))");
}

std::optional<Account> Accounts::withLogin(const std::string& login) {
    return accountFrom(database_.run(
        "SELECT number, login, password_hash, platform FROM accounts WHERE login = ?", {login}));
}

std::optional<Account> Accounts::withPlatform(const std::string& platform) {
    return accountFrom(database_.run(
        "SELECT number, login, password_hash, platform FROM accounts WHERE platform = ?", {platform}));
}

std::optional<Account> Accounts::find(const Form& form) {
    if (const std::string platform = platformOf(form); !platform.empty()) return withPlatform(platform);
    std::optional<Account> account = withLogin(form.text("id"));
    require(!account || isPassword(*account, form.text("pass")), kWrongPassword);
    return account;
}

Account Accounts::verify(const Form& form) {
    const std::optional<Account> account = find(form);
    require(account.has_value(), kNoAccount);
    return *account;
}

// The count comes before either way of checking, so that the remembered digest, which answers at once, lets
// a guesser try no more often than Argon2 would.
bool Accounts::isPassword(const Account& account, const std::string& password) {
    const Seconds now = clock_();
    failures_.requireOpen(account.number, now);
    const bool right = matches(account, password);
    failures_.note(account.number, right, now);
    return right;
}

bool Accounts::matches(const Account& account, const std::string& password) {
    const Digest digest = digestOf(password);
    if (const auto known = matched_.find(account.passwordHash); known != matched_.end()) {
        return sodium_memcmp(known->second.data(), digest.data(), digest.size()) == 0;
    }
    if (crypto_pwhash_str_verify(account.passwordHash.c_str(), password.data(), password.size()) != 0) {
        return false;
    }
    matched_[account.passwordHash] = digest;
    return true;
}

std::string Accounts::hashPassword(const std::string& password) {
    std::optional<std::string> hash;
    if (handedOver_ && handedOver_->password == password) hash = std::move(handedOver_->hash);
    handedOver_.reset();
    if (!hash) hash = argon2(password);
    if (!hash) throw std::runtime_error("Not enough memory to hash a password");
    matched_[*hash] = digestOf(password);
    return *hash;
}

// Every form that sets a password repeats it. One whose two differ is refused, and needs no hash; one that
// is refused for another reason, such as a login taken, costs a hash as a join with a free login would.
std::optional<std::string> Accounts::newPasswordOf(const Form& form) {
    if (!form.has("pass") || !form.has("pass2") || form.text("pass") != form.text("pass2"))
        return std::nullopt;
    return form.text("pass");
}

std::optional<HashedPassword> Accounts::hashAhead(const std::string& password) {
    std::optional<std::string> hash = argon2(password);
    if (!hash) return std::nullopt;
    return HashedPassword{password, std::move(*hash)};
}

void Accounts::handOver(std::optional<HashedPassword> hashed) {
    handedOver_ = std::move(hashed);
}

bool Accounts::isNameTaken(const std::string& name, const std::string& ownName) {
    return !database_.run("SELECT 1 FROM accounts WHERE name = ? AND name <> ?", {name, ownName}).empty();
}

void Accounts::create(const Account& account, const Player& player) {
    const std::string record = requireReadable(account, player);
    database_.run(
        "INSERT INTO accounts (login, password_hash, platform, player) "
        "VALUES (NULLIF(?, ''), ?, NULLIF(?, ''), ?)",
        {account.login, account.passwordHash, account.platform, record});
}

void Accounts::update(const Account& account) {
    database_.run(
        "UPDATE accounts SET login = NULLIF(?, ''), password_hash = ?, platform = NULLIF(?, '') "
        "WHERE number = ?",
        {account.login, account.passwordHash, account.platform, account.number});
}

void Accounts::remove(const Account& account) {
    database_.run("DELETE FROM accounts WHERE number = ?", {account.number});
}

Player Accounts::load(const Account& account) {
    const std::string record =
        database_.run("SELECT player FROM accounts WHERE number = ?", {account.number}).at(0);
    try {
        Player player = playerFromJson(record);
        settleRecord(catalogue_, player);
        return player;
    } catch (const std::exception& error) {
        throw ServerFault(
            fmt::format("The player of account {} is damaged: {}", account.number, inOwnWords(error)));
    }
}

// The post box is what grows with play, and its cap (held_for_you.h) keeps it well short of the bound, so
// the bound is the last guard of it: a request that would still pass it changes nothing. The record is then
// checked as the next request will read it, so that no arithmetic of play can save what the reader refuses:
// a request whose record fails is the server's own fault, and is refused with nothing saved.
void Accounts::save(const Account& account, const Player& player) {
    const std::string record = requireReadable(account, player);
    database_.run("UPDATE accounts SET name = NULLIF(?, ''), player = ? WHERE number = ?",
                  {player.name, record, account.number});
}

std::string Accounts::requireReadable(const Account& account, const Player& player) const {
    Player whole = player;
    restoreSetAside(whole);
    std::string record = toJson(whole);
    require(record.size() <= kLongestRecord, kRecordFull);
    try {
        requireSound(catalogue_, std::move(whole));
    } catch (const RecordDamage& damage) {
        throw ServerFault(fmt::format("The player of account {} would be saved damaged: {}", account.number,
                                      damage.what()));
    }
    return record;
}

Accounts::Digest Accounts::digestOf(const std::string& password) const {
    Digest digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(password.data()),
                       password.size(), digestKey_.data(), digestKey_.size());
    return digest;
}

}  // namespace sixfold::server
