#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sixfold::server {

template <typename Value, typename = void>
struct CheckedSerializer;

// Saves and the catalogue are read through a JSON type of their own, whose conversions check every number
// against the field it goes into, wherever that field sits: nlohmann's own conversion wraps a number that
// does not fit.
using CheckedJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                         std::uint64_t, double, std::allocator, CheckedSerializer>;

// The numbers with a fraction or an exponent, as the text wrote them, by where they stand in the document
// that parseChecked() built: 6e3 is read as 6000.0, which is not what the author wrote.
using WrittenNumbers = std::map<const CheckedJson*, std::string>;

// Parses a save or a catalogue file. Nesting deeper than any of them needs is refused, so that nothing
// which walks the document recursively can run out of stack on it, and so is a key written twice in one
// object, which would otherwise leave only its last value: "field /goods/0/price is written twice". When
// `written` is given, it is filled for the numbers that the document holds as floats.
CheckedJson parseChecked(std::string_view text, WrittenNumbers* written = nullptr);

// Hands `document` to `read`. A value that its field cannot take is thrown again as an error that names
// the field's place in the document.
void readChecked(const CheckedJson& document, const std::function<void(const CheckedJson&)>& read);

// Damage may be of any size, and what is said of it goes to the log: these keep it to a line.
// At most `most` bytes of `text`, cut where a character begins; a cut text ends in "…" within those bytes.
std::string clipped(std::string_view text, std::size_t most);
// `text` with its control characters escaped, so that a key or a message from a document stays on one line.
std::string oneLine(std::string_view text);
// A few words on `json`: a short value as it is written, a long string's start and size, a container's size.
std::string excerpt(const CheckedJson& json);

// A value that its field cannot take, and the place in the document where it stands; or, when `member` is
// set, a member that the object at `place` lacks. readChecked() names the place. It is a std::exception so
// that one from a conversion made outside readChecked() still fails what called it, as any error does.
struct Misfit : std::runtime_error {
    Misfit(const CheckedJson* place, std::string problem, std::string member = {});

    const CheckedJson* place;
    std::string problem;
    std::string member;
};

// The whole number that `json` holds, if `Number` can hold it too. A number with a fraction or an exponent
// is refused, as is one past 64 bits, which the parser has already rounded.
template <typename Number>
std::optional<Number> wholeNumber(const CheckedJson& json) {
    const auto fit = [](auto number) -> std::optional<Number> {
        if (!std::in_range<Number>(number)) return std::nullopt;
        return static_cast<Number>(number);
    };
    // Unsigned first: a number without a sign is also an integer to nlohmann.
    if (const auto* number = json.get_ptr<const std::uint64_t*>()) return fit(*number);
    if (const auto* number = json.get_ptr<const std::int64_t*>()) return fit(*number);
    return std::nullopt;
}

// Enums are saved as their numbers.
template <typename Value>
Value checkedNumber(const CheckedJson& json) {
    if constexpr (std::is_enum_v<Value>) {
        return static_cast<Value>(checkedNumber<std::underlying_type_t<Value>>(json));
    } else {
        const std::optional<Value> number = wholeNumber<Value>(json);
        if (!number) throw Misfit{&json, "cannot hold " + excerpt(json)};
        return *number;
    }
}

// An enum that the catalogue spells by name has a conversion of its own, which it keeps.
template <typename Value>
concept SpelledEnum = std::is_enum_v<Value> && requires(const CheckedJson& json, Value& value) {
    from_json(json, value);
};

template <typename Value>
inline constexpr bool kReadAsNumber = (std::is_integral_v<Value> && !std::is_same_v<Value, bool>) ||
                                      (std::is_enum_v<Value> && !SpelledEnum<Value>);

// Writes as nlohmann does.
template <typename Value>
struct CheckedWriter {
    template <typename Given>
    static auto to_json(CheckedJson& json, Given&& value)
        -> decltype(nlohmann::adl_serializer<Value>::to_json(json, std::forward<Given>(value))) {
        nlohmann::adl_serializer<Value>::to_json(json, std::forward<Given>(value));
    }
};

template <typename Value, typename>
struct CheckedSerializer : CheckedWriter<Value> {
    static void from_json(const CheckedJson& json, Value& value) {
        try {
            if constexpr (kReadAsNumber<Value>) {
                value = checkedNumber<Value>(json);
            } else {
                nlohmann::adl_serializer<Value>::from_json(json, value);
            }
        } catch (const Misfit&) {
            throw;
        } catch (const std::exception&) {
            // Caught where it arose, so that the message can say where that was. What the library says of it
            // names the library's own workings, not the document's, so none of it is passed on.
            throw Misfit{&json, "is " + excerpt(json) + ", which its field cannot hold"};
        }
    }
};

// Texts, flags and containers are read here rather than by nlohmann: its errors speak of itself, as
// "[json.exception.out_of_range.401] array index 0 is out of range", and its maps and sets keep only one of
// two entries under one key, so that the other would be dropped silently at the next save.
[[noreturn]] void misplaced(const CheckedJson& json, std::string_view belongs);

template <>
struct CheckedSerializer<std::string, void> : CheckedWriter<std::string> {
    static void from_json(const CheckedJson& json, std::string& value) {
        if (!json.is_string()) misplaced(json, "a text");
        value = json.get_ref<const std::string&>();
    }
};

template <>
struct CheckedSerializer<bool, void> : CheckedWriter<bool> {
    static void from_json(const CheckedJson& json, bool& value) {
        if (!json.is_boolean()) misplaced(json, "true or false");
        value = json.get_ref<const bool&>();
    }
};

template <typename Element>
struct CheckedSerializer<std::vector<Element>, void> : CheckedWriter<std::vector<Element>> {
    static void from_json(const CheckedJson& json, std::vector<Element>& value) {
        if (!json.is_array()) misplaced(json, "an array");
        value.clear();
        value.reserve(json.size());
        for (const CheckedJson& element : json) value.push_back(element.template get<Element>());
    }
};

template <typename Element, std::size_t kSize>
struct CheckedSerializer<std::array<Element, kSize>, void> : CheckedWriter<std::array<Element, kSize>> {
    static void from_json(const CheckedJson& json, std::array<Element, kSize>& value) {
        if (!json.is_array() || json.size() != kSize) misplaced(json, "an array of " + std::to_string(kSize));
        for (std::size_t index = 0; index < kSize; ++index) json[index].get_to(value[index]);
    }
};

// A second entry under a key that an earlier one holds, or one whose key comes before the key of the entry
// before it: maps and sets are written in the order of their keys, so that a JSON pointer that names the
// n-th entry names the n-th of the map.
[[noreturn]] void repeated(const CheckedJson& key, bool heldBefore);

template <typename Container, typename Key>
void requireAfterLast(const Container& container, const Key& key, const CheckedJson& json) {
    if (container.empty()) return;
    const auto& last = *container.rbegin();
    const Key& lastKey = [&]() -> const Key& {
        if constexpr (requires { last.first; }) {
            return last.first;
        } else {
            return last;
        }
    }();
    if (!(lastKey < key)) repeated(json, container.contains(key));
}

// A map whose keys are not texts is written as an array of [key, value] pairs.
template <typename Key, typename Mapped>
struct CheckedSerializer<std::map<Key, Mapped>, void> : CheckedWriter<std::map<Key, Mapped>> {
    static_assert(!std::is_same_v<Key, std::string>, "a map of texts is written as an object");

    static void from_json(const CheckedJson& json, std::map<Key, Mapped>& value) {
        if (!json.is_array()) misplaced(json, "an array of [key, value] pairs");
        value.clear();
        for (const CheckedJson& entry : json) {
            if (!entry.is_array() || entry.size() != 2) misplaced(entry, "a [key, value] pair");
            const auto key = entry[0].template get<Key>();
            requireAfterLast(value, key, entry[0]);
            value.emplace_hint(value.end(), key, entry[1].template get<Mapped>());
        }
    }
};

template <typename Element>
struct CheckedSerializer<std::set<Element>, void> : CheckedWriter<std::set<Element>> {
    static void from_json(const CheckedJson& json, std::set<Element>& value) {
        if (!json.is_array()) misplaced(json, "an array");
        value.clear();
        for (const CheckedJson& element : json) {
            auto key = element.template get<Element>();
            requireAfterLast(value, key, element);
            value.insert(value.end(), std::move(key));
        }
    }
};

// Reads the member `key` of `object` into `value`, refusing a document that lacks it.
template <typename Value>
void readMember(const CheckedJson& object, const char* key, Value& value) {
    if (!object.is_object()) throw Misfit{&object, "is " + excerpt(object) + " where an object belongs"};
    const auto member = object.find(key);
    if (member == object.end()) throw Misfit{&object, "is missing", key};
    member->get_to(value);
}

// nlohmann's NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE and its _WITH_DEFAULT, written for CheckedJson. With the
// default, a field that the document lacks (as an older save may) keeps its default; without, it is refused.
#define SIXFOLD_CHECKED_FROM(v1) readMember(nlohmann_json_j, #v1, nlohmann_json_t.v1);
#define SIXFOLD_CHECKED_CONVERSIONS(Type, FROM, ...)                             \
    void to_json(CheckedJson& nlohmann_json_j, const Type& nlohmann_json_t) {    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__)) \
    }                                                                            \
    void from_json(const CheckedJson& nlohmann_json_j, Type& nlohmann_json_t) {  \
        [[maybe_unused]] const Type nlohmann_json_default_obj;                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(FROM, __VA_ARGS__))             \
    }
#define SIXFOLD_CHECKED(Type, ...) SIXFOLD_CHECKED_CONVERSIONS(Type, SIXFOLD_CHECKED_FROM, __VA_ARGS__)
#define SIXFOLD_CHECKED_WITH_DEFAULT(Type, ...) \
    SIXFOLD_CHECKED_CONVERSIONS(Type, NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)

// For a type that has grown: the fields listed in `Always`, which every document has had, are refused when
// missing; those in `Added`, which an older document lacks, keep their defaults. Each list is in parentheses,
// which SIXFOLD_LIST takes off.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SIXFOLD_CHECKED_GROWN(Type, Always, Added)                                                           \
    void to_json(CheckedJson& nlohmann_json_j, const Type& nlohmann_json_t) {                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, SIXFOLD_LIST Always, SIXFOLD_LIST Added)) \
    }                                                                                                        \
    void from_json(const CheckedJson& nlohmann_json_j, Type& nlohmann_json_t) {                              \
        const Type nlohmann_json_default_obj;                                                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SIXFOLD_CHECKED_FROM, SIXFOLD_LIST Always))                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, SIXFOLD_LIST Added))       \
    }
// NOLINTEND(bugprone-macro-parentheses)
#define SIXFOLD_LIST(...) __VA_ARGS__

}  // namespace sixfold::server
