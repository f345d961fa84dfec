#include "server/form.h"

#include <charconv>

#include "server/refusal.h"

namespace sixfold::server {
namespace {

template <typename Number>
Number parseWhole(std::string_view digits, int base) {
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    require(error == std::errc{} && stop == end, kWrongInput);
    return value;
}

std::string unescape(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%') {
            require(at + 2 < text.size(), kWrongInput);
            plain += static_cast<char>(parseWhole<unsigned char>(text.substr(at + 1, 2), 16));
            at += 2;
        } else {
            plain += text[at] == '+' ? ' ' : text[at];
        }
    }
    return plain;
}

bool isEscapedOnce(std::string_view endpoint, std::string_view name) {
    return (endpoint == "0430_main_coupon.php" && name == "coupon") ||
           (endpoint == "0440_main_change_name.php" && name == "name");
}

// Removes and returns what stands before the first `separator`.
std::string_view cut(std::string_view& text, char separator) {
    const std::string_view head = text.substr(0, text.find(separator));
    text.remove_prefix(head.size() + (head.size() < text.size() ? 1 : 0));
    return head;
}

}  // namespace

Form::Form(std::initializer_list<Field> fields) {
    for (const Field& field : fields) set(field);
}

Form Form::parse(std::string_view endpoint, std::string_view body) {
    Form form;
    while (!body.empty()) {
        std::string_view pair = cut(body, '&');
        const std::string name = unescape(cut(pair, '='));
        const std::string value = unescape(pair);
        form.set({name, isEscapedOnce(endpoint, name) ? value : unescape(value)});
    }
    return form;
}

Form& Form::set(Field field) {
    fields_.insert_or_assign(std::move(field.name), std::move(field.value));
    return *this;
}

Form& Form::fillFrom(const Form& other) {
    fields_.insert(other.fields_.begin(), other.fields_.end());
    return *this;
}

bool Form::has(std::string_view name) const {
    return fields_.contains(name);
}

const std::string& Form::text(std::string_view name) const {
    const auto field = fields_.find(name);
    require(field != fields_.end(), kWrongInput);
    return field->second;
}

int Form::number(std::string_view name) const {
    return parseWhole<int>(text(name), 10);
}

}  // namespace sixfold::server
