/*
 * Parses JSON into a tree of Values and reads it through Reply handles. parse() feeds the parser's
 * events to a TreeBuilder, which keeps scalars as text; conversion waits until a caller asks for a
 * number or a boolean, so 5 and "5" read alike. Each handle shares ownership of the whole tree.
 * Failures throw UnreadableReply, naming the key concerned where there is one.
 */
#include "core/reply.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/numbers.h"
#include "core/text_format.h"

namespace sixfold {

struct Reply::Value {
    enum class Kind { Null, Scalar, Array, Object };

    // If a key occurs twice, the first one is found.
    const Value* member(std::string_view name) const {
        return kind == Kind::Object ? findRow(children, &Value::key, name) : nullptr;
    }

    Kind kind = Kind::Null;
    /// Its name in its object. An element bears its array's name, for the sake of error messages.
    std::string key;
    std::string text;
    std::vector<Value> children;
};

namespace {

using Kind = Reply::Value::Kind;

/// Real replies nest four deep. The limit keeps a hostile one from exhausting the stack.
constexpr std::size_t kMaxDepth = 32;

/// Builds the tree from the parser's events, keeping every scalar as text.
class TreeBuilder final : public nlohmann::json::json_sax_t {
public:
    explicit TreeBuilder(Reply::Value& root) : root_(root) {}

    bool null() override { return add(Kind::Null); }
    bool boolean(bool value) override { return add(Kind::Scalar, value ? "true" : "false"); }
    bool number_integer(std::int64_t value) override { return add(Kind::Scalar, std::to_string(value)); }
    bool number_unsigned(std::uint64_t value) override { return add(Kind::Scalar, std::to_string(value)); }
    // The source spelling is kept, so 1.0 stays "1.0" and integer() rejects it at the dot.
    bool number_float(double, const std::string& text) override { return add(Kind::Scalar, text); }
    bool string(std::string& text) override { return add(Kind::Scalar, std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return add(Kind::Object); }
    bool start_array(std::size_t) override { return add(Kind::Array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(std::string& name) override {
        key_ = std::move(name);
        return true;
    }
    // The parser's own message quotes the text, which may hold a password and must stay out of the log.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw UnreadableReply(formatText("not JSON at byte {0}", position));
    }

private:
    // Attaches a value to the innermost open container, or fills the root when none is open. A
    // container stays on open_ until close(); the 33rd nested one makes this return false, which
    // stops the parse.
    bool add(Kind kind, std::string text = {}) {
        Reply::Value* value = &root_;
        if (!open_.empty()) {
            Reply::Value& parent = *open_.back();
            value = &parent.children.emplace_back();
            value->key = parent.kind == Kind::Object ? key_ : parent.key.substr(0, kQuotedKeyLength);
        }
        value->kind = kind;
        value->text = std::move(text);
        if (kind == Kind::Array || kind == Kind::Object) open_.push_back(value);
        return open_.size() <= kMaxDepth;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    static constexpr std::size_t kQuotedKeyLength = 15;

    Reply::Value& root_;
    // These pointers survive the growth of children: a container gets no new sibling while it is
    // open, since new values go to the innermost one.
    std::vector<Reply::Value*> open_;
    std::string key_;
};

}  // namespace

Reply Reply::parse(std::string_view json) {
    auto root = std::make_shared<Value>();
    TreeBuilder builder(*root);
    // False comes only from the depth limit here, as syntax errors have already thrown in
    // parse_error().
    if (!nlohmann::json::sax_parse(json, &builder)) throw UnreadableReply("nested too deeply");
    return Reply(std::move(root));
}

Reply Reply::operator[](std::string_view key) const {
    const Value* member = value_->member(key);
    if (!member) fail(formatText("has no \"{0}\"", key));
    // This shared_ptr points at the member but owns the whole tree, so the result may outlive the
    // Reply it came from.
    return Reply({value_, member});
}

Reply Reply::operator[](int index) const {
    if (index < 0 || index >= size()) fail(formatText("has no element {0}", index));
    return Reply({value_, &value_->children[static_cast<std::size_t>(index)]});
}

Reply Reply::numbered(std::string_view pattern, int number) const {
    return (*this)[formatText(pattern, number)];
}

// A null member counts as absent here, although operator[] still returns it.
bool Reply::has(std::string_view key) const {
    const Value* member = value_->member(key);
    return member && member->kind != Kind::Null;
}

std::vector<std::string> Reply::keys() const {
    if (value_->kind != Kind::Object) fail("is not an object");
    std::vector<std::string> keys;
    for (const Value& member : value_->children) keys.push_back(member.key);
    return keys;
}

int Reply::size() const {
    if (value_->kind != Kind::Array) fail("is not an array");
    return static_cast<int>(value_->children.size());
}

int Reply::integer() const {
    // A null, an array or an object has empty text, which fails like any other non-number.
    const auto number = parseNumber<int>(value_->text);
    if (!number) fail("is not a 32-bit integer");
    return *number;
}

std::int64_t Reply::int64() const {
    const auto number = parseNumber<std::int64_t>(value_->text);
    if (!number) fail("is not a 64-bit integer");
    return *number;
}

double Reply::real() const {
    const auto number = parseNumber<double>(value_->text);
    // Not-a-number is refused too, because its comparison is false.
    const bool inRange = number && std::abs(*number) <= std::numeric_limits<int>::max();
    if (!inRange) fail("is not a number in range");
    return *number;
}

bool Reply::boolean() const {
    if (value_->text == "true") return true;
    // "0" gives false and "2" gives true; a text that is no integer throws.
    return value_->text != "false" && integer() != 0;
}

std::string Reply::text() const {
    if (value_->kind != Kind::Scalar) fail("is not a text");
    return value_->text;
}

void Reply::fail(std::string_view problem) const {
    // The root has no key, and neither do the elements of a root array, so both are reported as
    // the document.
    if (value_->key.empty()) throw UnreadableReply(formatText("the document {0}", problem));
    throw UnreadableReply(formatText("\"{0}\" {1}", value_->key, problem));
}

}  // namespace sixfold
