#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sixfold {

/// The fields of a request, in the order they were added: `game.accountForm().add("pIdx", post)`.
class Form {
public:
    /// The server decodes every value twice, so it is escaped here and again by the form.
    Form& add(std::string_view name, std::string_view value);
    Form& add(std::string_view name, std::int64_t value) { return addOnce(name, std::to_string(value)); }
    /// For the two values that only the form escapes: a coupon code and a new player name.
    Form& addOnce(std::string_view name, std::string_view value);
    /// Adds all the fields of another form.
    Form& add(const Form& fields);

    /// As application/x-www-form-urlencoded.
    const std::string& encoded() const { return encoded_; }

private:
    std::string encoded_;
};

/// Percent-escapes the UTF-8 bytes of `text`. A blank becomes `blank`; mail links want "%20".
std::string escapeUrl(std::string_view text, std::string_view blank = "+");

}  // namespace sixfold
