#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sixfold::server {

// One flat JSON object of a reply, written as it is filled. Add each key once.
class Row {
public:
    // A key with a whole number or a text. It only borrows them: use it within one expression.
    struct Cell {
        Cell(std::string_view key, std::integral auto number)
            : key(key), number(static_cast<std::int64_t>(number)) {}
        Cell(std::string_view key, std::string_view text) : key(key), text(text) {}

        std::string_view key;
        std::int64_t number = 0;
        std::optional<std::string_view> text;
    };

    Row() = default;
    Row(std::initializer_list<Cell> cells);

    Row& add(std::string_view key, const auto& value) { return write({key, value}); }
    Row& add(const Row& other);

    const std::string& members() const { return members_; }

private:
    Row& write(const Cell& cell);

    std::string members_;
};

// What an endpoint answers: a result code and named lists of rows.
class Reply {
public:
    explicit Reply(int code = 0) : code_(code) {}

    // The number that a few replies carry beside their code.
    Reply& val(std::int64_t value);
    // Makes the list present even if no row is added to it.
    Reply& list(const std::string& name);
    Reply& add(const std::string& name, const Row& row);

    std::string json() const;

private:
    int code_;
    std::optional<std::int64_t> val_;
    std::map<std::string, std::string> lists_;
};

}  // namespace sixfold::server
