/*
 * Builds a request body as one growing string: each add escapes its field and appends it at once,
 * so a field cannot be changed or removed later.
 */
#include "core/form.h"

#include <fmt/core.h>

namespace sixfold {
namespace {

bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

Form& Form::add(std::string_view name, std::string_view value) {
    // A value "a b" becomes "a+b" here and "a%2Bb" in addOnce().
    return addOnce(name, escapeUrl(value));
}

Form& Form::addOnce(std::string_view name, std::string_view value) {
    if (!encoded_.empty()) encoded_ += '&';
    encoded_ += escapeUrl(name) + '=' + escapeUrl(value);
    return *this;
}

Form& Form::add(const Form& fields) {
    if (!encoded_.empty() && !fields.encoded_.empty()) encoded_ += '&';
    encoded_ += fields.encoded_;
    return *this;
}

std::string escapeUrl(std::string_view text, std::string_view blank) {
    std::string escaped;
    for (const char c : text) {
        if (isUnreserved(c)) {
            escaped += c;
        } else if (c == ' ') {
            escaped += blank;
        } else {
            // The cast keeps bytes above 127 positive where char is signed: "é", two bytes in
            // UTF-8, gives "%C3%A9".
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

}  // namespace sixfold
