#include "server/checked_json.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace sixfold::server {
namespace {

// The deepest save or catalogue file nests 7 levels.
constexpr std::size_t kDeepest = 32;
constexpr std::size_t kShortText = 24;
constexpr std::size_t kLongestPointer = 120;
// What is said of a syntax error: where it is, what stands there and what should have.
constexpr std::size_t kLongestSyntaxError = 240;

// One step of a JSON pointer: an array's index, or an object's key cut short and kept to one line.
std::string step(const CheckedJson& container, const std::string& key) {
    return container.is_object() ? clipped(oneLine(key), kShortText) : std::to_string(container.size() - 1);
}

std::string named(const std::string& pointer) {
    return pointer.empty() ? "the document" : "field " + pointer;
}

// Where the first byte stands that begins no well-formed UTF-8 character, by the rules nlohmann's lexer
// keeps: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t firstBadUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The second byte's range narrows after some leads; the rest are any continuation byte.
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (lead < 0xC2 || lead > 0xF4 || at + length > text.size()) return at;
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if (byte < (next == 1 ? low : 0x80) || byte > (next == 1 ? high : 0xBF)) return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

// Builds the document as nlohmann's parser does, and refuses it once it nests past kDeepest. nlohmann's
// parser callback could count the depth as well, but it scans a container anew after each object in it,
// which takes hours on a large record of small objects.
class BoundedBuilder final : public nlohmann::json_sax<CheckedJson> {
public:
    BoundedBuilder(std::string_view text, bool keepsWritten) : text_(text), keepsWritten_(keepsWritten) {}

    CheckedJson take() { return std::move(root_); }

    // The numbers written with a fraction or an exponent, by where they stand in `document`, which take()
    // has handed over: their places are found only now, since the containers moved while they grew.
    WrittenNumbers written(const CheckedJson& document) const {
        WrittenNumbers numbers;
        for (const auto& [path, text] : floats_) {
            const CheckedJson* at = &document;
            for (const std::string& step : path)
                at = at->is_array() ? &(*at)[std::stoul(step)] : &at->find(step).value();
            numbers.emplace(at, text);
        }
        return numbers;
    }

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t& written) override {
        if (keepsWritten_) floats_.emplace_back(rawPath(), written);
        return add(value);
    }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(CheckedJson::binary(std::move(value))); }

    bool start_object(std::size_t /*size*/) override { return open(CheckedJson::object()); }
    bool key(string_t& key) override {
        // The reader would see only the last of the two, and never know that the first was there.
        if (open_.back().value->contains(key)) {
            const std::string member = pathTo(open_.size() - 1) + "/" + clipped(oneLine(key), kShortText);
            throw std::runtime_error(named(clipped(member, kLongestPointer)) + " is written twice");
        }
        open_.back().key = std::move(key);
        open_.back().awaitsValue = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*size*/) override { return open(CheckedJson::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string& token,
                     const CheckedJson::exception& error) override {
        const std::string reason = clipped(oneLine(syntaxError(position, token, error)), kLongestSyntaxError);
        throw std::runtime_error(fmt::format("{}: {}", whereStopped(), reason));
    }

private:
    // nlohmann's number for a number too large for a double.
    static constexpr int kNumberOverflow = 406;

    std::string syntaxError(std::size_t position, const std::string& token,
                            const CheckedJson::exception& error) const {
        if (error.id == kNumberOverflow) {
            // Told where the number begins, since the lexer has read to its end.
            const std::size_t begins = position >= token.size() ? position - token.size() + 1 : position;
            return fmt::format("{}: the number {} is past what a number may hold", lineAndColumn(begins),
                               clipped(token, kShortText));
        }
        // The lexer notices a sequence cut short only at the byte after it, which may be the closing quote.
        if (std::string_view(error.what()).find("ill-formed UTF-8") != std::string_view::npos) {
            const std::size_t bad = firstBadUtf8(text_.substr(0, std::min(position, text_.size())));
            if (bad != std::string_view::npos) {
                return fmt::format("{}: the byte {:#04x} begins no UTF-8 character", lineAndColumn(bad + 1),
                                   static_cast<unsigned char>(text_[bad]));
            }
        }
        return fmt::format("{}: {}", lineAndColumn(position), expectation(charAt(position), error.what()));
    }

    // Where the text stopped being JSON, in the words of this server: the line and column, what stands there,
    // and what should. nlohmann's own message quotes all of the token that it stopped in, which may be the
    // rest of the record; only what it expected is taken from it.
    std::string lineAndColumn(std::size_t position) const {
        const std::string_view before = text_.substr(0, std::min(position, text_.size()));
        const std::size_t lineStart = before.rfind('\n');
        const auto line = std::ranges::count(before, '\n') + 1;
        // Past the end, the column is the one after the last.
        const std::size_t column = before.size() + (position > text_.size() ? 1 : 0) -
                                   (lineStart == before.npos ? 0 : lineStart + 1);
        return fmt::format("line {}, column {}", line, column);
    }

    // The character that the parser stopped at, counted from 1.
    std::string charAt(std::size_t position) const {
        if (position == 0 || position > text_.size()) return "the end of the text";
        const auto byte = static_cast<unsigned char>(text_[position - 1]);
        if (byte >= 0x80) return fmt::format("the byte {:#04x}", byte);
        return "'" + oneLine(std::string(1, static_cast<char>(byte))) + "'";
    }

    static std::string expectation(const std::string& found, std::string_view message) {
        constexpr std::string_view kExpected = "; expected ";
        const std::size_t at = message.rfind(kExpected);
        if (at == message.npos) return found + " is not JSON";
        std::string wanted(message.substr(at + kExpected.size()));
        if (wanted == "string literal") wanted = "a text in quotes";
        if (wanted == "value") wanted = "a value";
        if (wanted == "end of input") wanted = "the end of the text";
        return fmt::format("{} stands where {} should", found, wanted);
    }

    struct Open {
        CheckedJson* value;
        std::string key;           // where an object's next value goes, or else its last member
        bool awaitsValue = false;  // between a key and its value
    };

    CheckedJson* place(CheckedJson&& value) {
        if (open_.empty()) {
            begun_ = true;
            return &(root_ = std::move(value));
        }
        Open& parent = open_.back();
        parent.awaitsValue = false;
        if (parent.value->is_object()) return &((*parent.value)[parent.key] = std::move(value));
        parent.value->push_back(std::move(value));
        return &parent.value->back();
    }

    bool add(CheckedJson&& value) {
        place(std::move(value));
        return true;
    }

    bool open(CheckedJson&& container) {
        open_.push_back({place(std::move(container))});
        if (open_.size() > kDeepest) {
            throw std::runtime_error(
                fmt::format("field {} nests deeper than {} levels", pointer(), kDeepest));
        }
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    // The place of the innermost open container.
    std::string pointer() const { return clipped(pathTo(open_.size() - 1), kLongestPointer); }

    // What the parser was reading when it stopped: the value of the key that it read last, or else the
    // innermost open container, after its last member when it has one. A key that is being read, or what
    // stands between two members, belongs to no member yet.
    std::string whereStopped() const {
        if (open_.empty())
            return begun_ ? "the document is unreadable after its end" : "the document is unreadable";
        const Open& innermost = open_.back();
        const std::string container = pathTo(open_.size() - 1);
        const std::string member = container + "/" + step(*innermost.value, innermost.key);
        if (innermost.awaitsValue) return named(clipped(member, kLongestPointer)) + " is unreadable";
        if (innermost.value->empty()) return named(clipped(container, kLongestPointer)) + " is unreadable";
        return fmt::format("{} is unreadable after {}", named(clipped(container, kLongestPointer)),
                           clipped(member, kLongestPointer));
    }

    // The place of the open container at `level`, from the root's 0.
    std::string pathTo(std::size_t level) const {
        std::string path;
        for (std::size_t parent = 0; parent < level; ++parent) {
            const Open& open = open_[parent];
            path += "/" + step(*open.value, open.key);
        }
        return path;
    }

    // Where the next value goes, by the keys and indexes as they are: an array that holds an open container
    // holds it last, and the innermost takes the value after its last.
    std::vector<std::string> rawPath() const {
        std::vector<std::string> path;
        for (std::size_t level = 0; level < open_.size(); ++level) {
            const Open& open = open_[level];
            const std::size_t next = open.value->size() - (level + 1 < open_.size() ? 1 : 0);
            path.push_back(open.value->is_object() ? open.key : std::to_string(next));
        }
        return path;
    }

    std::string_view text_;
    bool keepsWritten_;
    std::vector<std::pair<std::vector<std::string>, std::string>> floats_;
    CheckedJson root_;
    bool begun_ = false;
    std::vector<Open> open_;
};

// The JSON pointer of `place` within `document`, with long keys cut short. The parser has bounded the depth
// of the recursion.
bool findPlace(const CheckedJson& document, const CheckedJson* place, std::string& pointer) {
    if (&document == place) return true;
    if (!document.is_structured()) return false;
    const std::size_t length = pointer.size();
    for (const auto& entry : document.items()) {
        pointer += "/" + clipped(oneLine(entry.key()), kShortText);
        if (findPlace(entry.value(), place, pointer)) return true;
        pointer.resize(length);
    }
    return false;
}

}  // namespace

Misfit::Misfit(const CheckedJson* place, std::string problem, std::string member)
    : std::runtime_error(member.empty() ? "a value " + problem
                                        : clipped(oneLine(member), kShortText) + " " + problem),
      place(place),
      problem(std::move(problem)),
      member(std::move(member)) {}

void misplaced(const CheckedJson& json, std::string_view belongs) {
    throw Misfit{&json, fmt::format("is {} where {} belongs", excerpt(json), belongs)};
}

void repeated(const CheckedJson& key, bool heldBefore) {
    const std::string_view which = heldBefore ? "a key that an earlier entry holds"
                                              : "a key that comes before the key of the entry before it";
    throw Misfit{&key, fmt::format("is {}, {}", excerpt(key), which)};
}

CheckedJson parseChecked(std::string_view text, WrittenNumbers* written) {
    // nlohmann's lexer takes a NUL for the end of the text and would read no further, passing over whatever
    // follows it. JSON holds none, not even in a string.
    if (const std::size_t nul = text.find('\0'); nul != text.npos) {
        throw std::runtime_error(fmt::format("the document holds a NUL at byte {} of {}", nul, text.size()));
    }
    BoundedBuilder builder(text, written != nullptr);
    CheckedJson::sax_parse(text, &builder);
    CheckedJson document = builder.take();
    if (written) *written = builder.written(document);
    return document;
}

void readChecked(const CheckedJson& document, const std::function<void(const CheckedJson&)>& read) {
    try {
        read(document);
    } catch (const Misfit& misfit) {
        std::string pointer;
        findPlace(document, misfit.place, pointer);
        if (!misfit.member.empty()) pointer += "/" + clipped(oneLine(misfit.member), kShortText);
        throw std::runtime_error(
            fmt::format("{} {}", named(clipped(pointer, kLongestPointer)), misfit.problem));
    }
}

std::string clipped(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    constexpr std::string_view kEllipsis = "…";
    const bool marked = most >= kEllipsis.size();
    std::size_t end = marked ? most - kEllipsis.size() : most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)).append(marked ? kEllipsis : "");
}

std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) {
            line += fmt::format("\\u{:04x}", byte);
        } else {
            line += character;
        }
    }
    return line;
}

std::string excerpt(const CheckedJson& json) {
    if (json.is_array()) return fmt::format("an array of {} values", json.size());
    if (json.is_object()) return fmt::format("an object of {} fields", json.size());
    if (!json.is_string()) return json.dump();
    const auto& text = json.get_ref<const std::string&>();
    const std::string start =
        CheckedJson(clipped(text, kShortText)).dump(-1, ' ', false, CheckedJson::error_handler_t::replace);
    return text.size() <= kShortText ? start : fmt::format("{} ({} bytes)", start, text.size());
}

}  // namespace sixfold::server
