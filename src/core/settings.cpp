/*
 * Keeps settings and one password on disk between runs. Settings reads its JSON file once, in the
 * constructor, into a map that the getters and setters then work on; save() writes the whole map
 * back with a newly computed digest beside each value. ProtectedStore holds the password in memory
 * and on disk as a random key in one file and nonce plus ciphertext in another. Both constructors
 * start libsodium before they use it.
 */
#include "core/settings.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <numeric>

#include "core/numbers.h"
#include "core/reply.h"
#include "platform/files.h"

namespace sixfold {
namespace {

constexpr std::string_view kDigestKeyPrefix = "sixfold/settings/";
constexpr std::size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kSealBytes = kNonceBytes + crypto_secretbox_MACBYTES;

// sodium_init() gives 1 when the library already runs, so both constructors may call this; only a
// negative result is a failure.
void startSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be started");
}

unsigned char* bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string randomBytes(std::size_t count) {
    std::string text(count, '\0');
    randombytes_buf(text.data(), count);
    return text;
}

// find() and setString() both call this, so each getter and setter that takes a name throws for
// "pass".
void refusePassword(std::string_view key) {
    if (key == "pass") throw std::logic_error("The password belongs in the protected store");
}

}  // namespace

Settings::Settings(const std::filesystem::path& dataDir, CheckValues checkValues)
    : file_(dataDir / "settings.json"), checkValues_(std::move(checkValues)) {
    startSodium();
    try {
        const Reply stored = Reply::parse(readFile(file_).value_or("{}"));
        for (const std::string& key : stored.keys()) {
            // A damaged entry costs only itself.
            try {
                const std::string value = stored[key]["value"].text();
                // An entry whose digest differs is left out of the map, so getters give their
                // fallback and the next save() drops it from the file.
                if (stored[key]["digest"].text() == digest(key, value)) values_[key] = value;
            } catch (const UnreadableReply&) {
                continue;
            }
        }
    } catch (const UnreadableReply&) {
        values_.clear();
    }
}

int Settings::getInt(std::string_view key, int fallback) const {
    return parseNumber(getString(key)).value_or(fallback);
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const std::string* value = find(key);
    return value ? *value : std::string(fallback);
}

void Settings::setString(std::string_view key, std::string_view value) {
    refusePassword(key);
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool Settings::save() const {
    auto stored = nlohmann::json::object();
    // Without the `replace` handler, dump() would throw on a value that is not valid UTF-8.
    for (const auto& [key, value] : values_) stored[key] = {{"value", value}, {"digest", digest(key, value)}};
    return writePrivateFile(file_, stored.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Settings::saveInt(std::string_view key, int value) {
    setInt(key, value);
    save();
}

const std::string* Settings::find(std::string_view key) const {
    refusePassword(key);
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

// The byte sum of the name picks one of the five check values: "id" is 105 + 100 = 205, and 205 %
// 5 = 0 takes the first. A change to the prefix, this choice or the hash length makes the digests
// already on disk count as wrong.
std::string Settings::digest(const std::string& key, const std::string& value) const {
    const auto addByte = [](std::size_t sum, unsigned char byte) { return sum + byte; };
    const std::size_t choice = std::accumulate(key.begin(), key.end(), std::size_t{0}, addByte);
    std::string secret = std::string(kDigestKeyPrefix) + checkValues_[choice % checkValues_.size()];
    // The name is part of the message, so that a value cannot be moved to another setting.
    std::string message = key + '\0' + value;

    std::array<unsigned char, crypto_generichash_BYTES_MIN> hash{};
    crypto_generichash(hash.data(), hash.size(), bytes(message), message.size(), bytes(secret),
                       secret.size());
    // Two hex digits for each byte, and one place for the zero that sodium_bin2hex() writes at the
    // end.
    std::array<char, 2 * hash.size() + 1> hex{};
    return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

ProtectedStore::ProtectedStore(const std::filesystem::path& dataDir)
    : keyFile_(dataDir / "secrets" / "key"), passFile_(dataDir / "secrets" / "pass") {
    startSodium();
    std::string key = readFile(keyFile_).value_or("");
    std::string sealed = readFile(passFile_).value_or("");
    // Also keeps the unsigned subtraction below from wrapping round on a short file.
    if (key.size() != crypto_secretbox_KEYBYTES || sealed.size() < kSealBytes) return;

    std::string pass(sealed.size() - kSealBytes, '\0');
    // Gives 0 only when the authentication tag matches key, nonce and ciphertext; otherwise
    // `pass_` stays empty.
    if (crypto_secretbox_open_easy(bytes(pass), bytes(sealed) + kNonceBytes, sealed.size() - kNonceBytes,
                                   bytes(sealed), bytes(key)) == 0) {
        pass_ = std::move(pass);
    }
}

bool ProtectedStore::setPass(std::string pass) {
    pass_ = std::move(pass);
    std::string key = readFile(keyFile_).value_or("");
    if (key.size() != crypto_secretbox_KEYBYTES) {
        key = randomBytes(crypto_secretbox_KEYBYTES);
        // The key goes to disk before the password, so that no ciphertext is written whose key was
        // never stored.
        if (!writePrivateFile(keyFile_, key)) return false;
    }
    // The key is reused from save to save, so each save needs a new nonce. The file is nonce, tag,
    // ciphertext: 8 characters give 24 + 16 + 8 = 48 bytes.
    std::string sealed = randomBytes(kNonceBytes);
    sealed.resize(kSealBytes + pass_.size());
    crypto_secretbox_easy(bytes(sealed) + kNonceBytes, bytes(pass_), pass_.size(), bytes(sealed), bytes(key));
    return writePrivateFile(passFile_, sealed);
}

}  // namespace sixfold
