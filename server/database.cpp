/*
 * Runs SQL one statement at a time on a single SQLite connection and turns failed result codes
 * into exceptions. A Transaction sends BEGIN and COMMIT through the same connection, so whatever
 * runs on that Database in between belongs to it.
 */
#include "server/database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace sixfold::server {
namespace {

int bind(sqlite3_stmt* statement, int place, const Database::Parameter& parameter) {
    if (const auto* text = std::get_if<std::string_view>(&parameter)) {
        // SQLITE_STATIC makes no copy, so the text must last until run() finalizes the statement.
        // A null pointer would bind NULL, hence the literal for an empty view.
        return sqlite3_bind_text(statement, place, text->empty() ? "" : text->data(),
                                 static_cast<int>(text->size()), SQLITE_STATIC);
    }
    return sqlite3_bind_int64(statement, place, std::get<std::int64_t>(parameter));
}

}  // namespace

Database::Database(const std::filesystem::path& file) : connection_(nullptr, sqlite3_close), file_(file) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // Owned before the check, since a failed open usually still yields a handle, which the error
    // message reads and which must be closed.
    connection_.reset(connection);
    check(result);
    // With a write-ahead log a commit is whole or absent after any crash, without waiting for the disk.
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = NORMAL");
}

Database::Columns Database::run(const char* sql, std::initializer_list<Parameter> parameters) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    int place = 0;
    for (const Parameter& parameter : parameters) check(bind(statement, ++place, parameter));
    check(sqlite3_step(statement));

    Columns columns;
    // The count is 0 once the step has given SQLITE_DONE, so a statement without a row returns no
    // columns.
    for (int column = 0; column < sqlite3_data_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        columns.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
    }
    return columns;
}

void Database::check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    throw std::runtime_error("Cannot use " + file_ + ": " + sqlite3_errmsg(connection_.get()));
}

Transaction::Transaction(Database& database) : database_(database) {
    database_.run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    sqlite3* connection = database_.connection_.get();
    // Autocommit is off only while a transaction is open, so nothing is rolled back after a
    // successful COMMIT. run() could throw, which a destructor must not.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    database_.run("COMMIT");
}

}  // namespace sixfold::server
