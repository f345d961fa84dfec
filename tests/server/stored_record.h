#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <optional>
#include <sstream>

#include "server/database.h"
#include "tests/server/fixture.h"

namespace sixfold::server {

inline constexpr int kNotSaved = 91033;

// Keeps what the log says while it lives.
class CapturedLog {
public:
    CapturedLog() { spdlog::default_logger()->sinks().push_back(sink_); }
    ~CapturedLog() { spdlog::default_logger()->sinks().pop_back(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string text() const { return said_.str(); }

private:
    std::ostringstream said_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_ =
        std::make_shared<spdlog::sinks::ostream_sink_mt>(said_);
};

// What a refusal logged since `logged`: one short line that names the account and `said`.
void expectOneLine(const CapturedLog& log, std::size_t logged, const std::string& said,
                   const std::string& context);

// Changes the stored record behind the server's back, as a damaged disk or a hand edit would.
class StoredRecordTest : public ServerTest {
protected:
    std::string stored() {
        return database().run("SELECT player FROM accounts WHERE login = 'captain'").at(0);
    }

    void write(const std::string& record) {
        database().run("UPDATE accounts SET player = ? WHERE login = 'captain'", {record});
    }

    // Writes `number` as it is spelt, so that values which no field can hold reach the record too.
    void store(const std::string& pointer, const std::string& number) {
        nlohmann::json record = nlohmann::json::parse(stored());
        record[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(number);
        write(record.dump());
    }

    // Writes `text` in as it is, for damage that nlohmann could not write back: it dumps deep nesting by
    // recursion.
    void plant(const std::string& pointer, const std::string& text) {
        const std::string marker = "\"planted here\"";
        nlohmann::json record = nlohmann::json::parse(stored());
        record[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(marker);
        std::string written = record.dump();
        write(written.replace(written.find(marker), marker.size(), text));
    }

    // Changes the stored record as no play could, past the check that keeps a request from saving it.
    void damage(const std::function<void(Player&)>& change) {
        Player player = playerFromJson(stored());
        change(player);
        write(toJson(player));
    }

    nlohmann::json storedAt(const std::string& pointer) {
        return nlohmann::json::parse(stored()).at(nlohmann::json::json_pointer(pointer));
    }

private:
    Database& database() {
        if (!database_) database_.emplace(dataFolder.path() / "server.db");
        return *database_;
    }

    std::optional<Database> database_;
};

}  // namespace sixfold::server
