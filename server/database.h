#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace sixfold::server {

// A SQLite file. Values reach it only as bound parameters; every failure throws.
class Database {
public:
    using Parameter = std::variant<std::int64_t, std::string_view>;
    using Columns = std::vector<std::string>;

    explicit Database(const std::filesystem::path& file);

    // Runs one statement and returns its first row as texts, or nothing when it has none.
    Columns run(const char* sql, std::initializer_list<Parameter> parameters = {});

private:
    void check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
    std::string file_;

    friend class Transaction;
};

// Rolls back unless it was committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& database_;
};

}  // namespace sixfold::server
