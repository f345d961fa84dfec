/*
 * Checks what a player types as a login, a name or a new password, and refuses at the first rule
 * broken with that rule's number. Logins and names share one path, steered by a Rules table: the
 * text is decoded, its letters and length are checked, and only then is it looked up among the
 * accounts. Passwords are measured in bytes and never decoded.
 */
#include "server/names.h"

#include <algorithm>
#include <bit>
#include <span>

#include "server/accounts.h"
#include "server/refusal.h"

namespace sixfold::server {
namespace {

constexpr int kNoPassword = 91046;
constexpr int kPasswordsDiffer = 91049;
constexpr int kBadPasswordLength = 91050;
// Shorter ones fall to guessing too soon, however slowly the guesses are let through.
constexpr std::size_t kShortestPassword = 8;
constexpr std::size_t kLongestPassword = 64;

struct Letters {
    char32_t first;
    char32_t last;
};

constexpr Letters kLoginLetters[] = {{'0', '9'}, {'A', 'Z'}, {'a', 'z'}};
// Both ends of a range are allowed. Hangul is taken as whole syllables, so a name sent as separate
// jamo is refused.
constexpr Letters kNameLetters[] = {{'0', '9'},     {'A', 'Z'},     {'a', 'z'},    {U'가', U'힣'},
                                    {U'ぁ', U'ゖ'}, {U'ァ', U'ー'}, {U'一', U'龥'}};

struct Rules {
    std::span<const Letters> letters;
    std::size_t shortest;
    std::size_t longest;
    int whenEmpty;
    int whenShort;
    int whenLong;
    int whenBadLetter;
    int whenTaken;
    int whenSpaced;
};

constexpr Rules kLoginRules{kLoginLetters, 4, 16, 91011, 91012, 91013, 91014, 91015, 91016};
constexpr Rules kNameRules{kNameLetters, 2, 12, 91019, 91020, 91021, 91022, 91023, 91024};

// Every letter allowed takes one byte or three, so anything else, over-long forms included, is `malformed`.
std::u32string decodeUtf8(std::string_view text, int malformed) {
    std::u32string letters;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const std::size_t length = lead < 0x80 ? 1 : 3;
        // Three leading ones mean a three-byte letter; leads of two or four bytes and stray
        // continuation bytes stop here. The size check keeps a cut-off letter from being read past
        // the end.
        require(length == 1 || (std::countl_one(lead) == 3 && text.size() >= length), malformed);
        char32_t letter = length == 1 ? lead : lead & 0x0f;
        for (const char next : text.substr(1, length - 1)) {
            require((next & 0xc0) == 0x80, malformed);
            // Six bits join per byte: EA B0 80 goes 0xA, 0x2B0, 0xAC00, which is 가.
            letter = letter << 6 | (next & 0x3f);
        }
        // Without this, E0 80 A0 would pass as a second spelling of the space, 0x20.
        require(length == 1 || letter >= 0x800, malformed);
        letters += letter;
        text.remove_prefix(length);
    }
    return letters;
}

void requireWellFormed(const std::string& text, const Rules& rules) {
    require(!text.empty(), rules.whenEmpty);
    const std::u32string letters = decodeUtf8(text, rules.whenBadLetter);
    for (const char32_t letter : letters) {
        // Tested before the ranges, which hold no space and would report it as a bad letter.
        require(letter != ' ', rules.whenSpaced);
        const auto holdsLetter = [&](const Letters& range) {
            return range.first <= letter && letter <= range.last;
        };
        require(std::ranges::any_of(rules.letters, holdsLetter), rules.whenBadLetter);
    }
    // Counted in letters, not bytes: two Hangul syllables are six bytes but just reach a name's
    // shortest length.
    require(letters.size() >= rules.shortest, rules.whenShort);
    require(letters.size() <= rules.longest, rules.whenLong);
}

}  // namespace

void requireFreeLogin(Accounts& accounts, const std::string& login) {
    requireWellFormed(login, kLoginRules);
    require(!accounts.withLogin(login), kLoginRules.whenTaken);
}

void requireFreeName(Accounts& accounts, const std::string& name, const std::string& ownName) {
    requireWellFormed(name, kNameRules);
    require(!accounts.isNameTaken(name, ownName), kNameRules.whenTaken);
}

void requireNewPassword(const std::string& password, const std::string& repeated) {
    require(!password.empty(), kNoPassword);
    // Length comes before the comparison, so a short password that is also repeated wrongly is
    // refused for its length.
    require(password.size() >= kShortestPassword && password.size() <= kLongestPassword, kBadPasswordLength);
    require(password == repeated, kPasswordsDiffer);
}

}  // namespace sixfold::server
