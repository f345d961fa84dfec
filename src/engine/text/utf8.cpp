/*
 * Converts between UTF-8 and UTF-32; a malformed sequence decodes to U+FFFD instead of failing.
 */
#include "engine/text/utf8.h"

#include <bit>

namespace sixfold {

std::u32string decodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        const int length = std::countl_one(lead);
        if (length == 0) {
            decoded += lead;
            continue;
        }
        // The count of leading ones is the sequence's length: 0xE2 has three, and 0x7F >> 3 keeps
        // its low four bits.
        char32_t code = lead & (0x7FU >> length);
        int lacking = length - 1;
        // A byte that does not continue the sequence is left unread, to start the next one.
        for (; lacking > 0 && i < text.size() && (text[i] & 0xC0) == 0x80; --lacking) {
            code = code << 6U | (text[i++] & 0x3F);
        }
        const bool sound = length >= 2 && length <= 4 && lacking == 0 && code >= 0x80 && code <= 0x10FFFF;
        decoded += sound ? code : kReplacement;
    }
    return decoded;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t code : text) {
        if (code < 0x80) {
            encoded += static_cast<char>(code);
            continue;
        }
        const unsigned following = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // The cast keeps the low byte: with two bytes following, 0xFF80 >> 2 is 0x3FE0, which
        // gives the mark 0xE0.
        encoded += static_cast<char>(0xFF80U >> following | code >> 6 * following);
        for (unsigned k = following; k-- > 0;) encoded += static_cast<char>(0x80 | (code >> 6 * k & 0x3F));
    }
    return encoded;
}

}  // namespace sixfold
