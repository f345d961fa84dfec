#include "server/reply.h"

#include <fmt/format.h>

namespace sixfold::server {
namespace {

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char letter : text) {
        if (letter == '"' || letter == '\\' || static_cast<unsigned char>(letter) < ' ') {
            out += fmt::format("\\u{:04x}", static_cast<int>(letter));
        } else {
            out += letter;
        }
    }
    out += '"';
}

void separate(std::string& members) {
    if (!members.empty()) members += ',';
}

}  // namespace

Row::Row(std::initializer_list<Cell> cells) {
    for (const Cell& cell : cells) write(cell);
}

Row& Row::add(const Row& other) {
    if (!other.members_.empty()) separate(members_);
    members_ += other.members_;
    return *this;
}

Row& Row::write(const Cell& cell) {
    separate(members_);
    members_.append("\"").append(cell.key).append("\":");
    if (cell.text) {
        appendQuoted(members_, *cell.text);
    } else {
        members_ += fmt::format_int(cell.number).c_str();
    }
    return *this;
}

Reply& Reply::val(std::int64_t value) {
    val_ = value;
    return *this;
}

Reply& Reply::list(const std::string& name) {
    lists_.try_emplace(name);
    return *this;
}

Reply& Reply::add(const std::string& name, const Row& row) {
    std::string& rows = lists_[name];
    separate(rows);
    rows.append("{").append(row.members()).append("}");
    return *this;
}

std::string Reply::json() const {
    Row code{{"type", code_}};
    if (val_) code.add("val", *val_);
    std::string text = "{\"code\":{" + code.members() + "}";
    for (const auto& [name, rows] : lists_) text.append(",\"" + name + "\":[").append(rows).append("]");
    text += '}';
    return text;
}

}  // namespace sixfold::server
