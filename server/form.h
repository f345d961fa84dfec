#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace sixfold::server {

// The fields of one request, as plain texts. Asking for a field that is missing or malformed refuses the
// request, so handlers need not check.
class Form {
public:
    struct Field {
        Field(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
        Field(std::string name, long long value) : Field(std::move(name), std::to_string(value)) {}
        Field(std::string name, int value) : Field(std::move(name), std::to_string(value)) {}

        std::string name;
        std::string value;
    };

    Form() = default;
    Form(std::initializer_list<Field> fields);

    // Reads a request body. The client escapes values twice, but for the coupon code and the new name.
    static Form parse(std::string_view endpoint, std::string_view body);

    Form& set(Field field);
    // Adds the fields of `other` that this form lacks.
    Form& fillFrom(const Form& other);

    bool has(std::string_view name) const;
    const std::string& text(std::string_view name) const;
    int number(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> fields_;
};

}  // namespace sixfold::server
