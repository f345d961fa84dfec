#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/catalogue.h"
#include "server/checked_json.h"
#include "server/random.h"
#include "server/ranges.h"
#include "server/reward.h"
#include "server/wallet.h"

namespace sixfold::server {

// How the catalogue is read and checked at start. A loader reads each field of its file through a `Field`,
// with the field's rule beside the read: its type, its range or its list of words, and for a table its
// count. A rule that weighs a field against others of its row, as a range's two ends, is written in the
// loader where the row is read, and refuses through the same `Field`. A value outside its rule, a field that
// is missing, and a field that no loader reads (a misspelt optional field would keep its default) stop the
// server with a `CatalogueError` that names the file, the field's JSON pointer and the rule. The widest
// ranges, which the stored records share, are in ranges.h; this header holds the ranges that only the
// catalogue uses, and the checks across rows and tables: ids that must exist or be unique, tables that the
// dice draw from, and rewards given together, which must add up to what a player may hold. What rewards bring
// to the state that the catalogue puts a new player in is counted in rewards_fit.h, and what play can give at
// all, which bounds the quests' targets, in play_gives.h.

class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A word field and what it is read as.
template <typename Value>
struct Word {
    std::string_view name;
    Value value;
};

// A value that the loaders have read, and where it stands, for a refusal made once the whole catalogue is in.
struct Place {
    std::string file;
    std::string pointer;
    std::string shown;

    [[noreturn]] void refuse(std::string_view rule) const;
};

class Fields;

// One value of a catalogue file, read under the rule that its loader gives.
class Field {
public:
    // `written` holds the numbers of the file as the author wrote them, for its refusals to quote.
    Field(const std::string& file, const CheckedJson& json, std::string pointer = "",
          const WrittenNumbers* written = nullptr)
        : file_(&file), json_(&json), pointer_(std::move(pointer)), written_(written) {}

    const std::string& pointer() const { return pointer_; }
    Place place() const;
    // Refuses the value: "lobby.json: /goods/0/currency is "gems": it must be gold or runes".
    [[noreturn]] void refuse(std::string_view rule) const;

    int number(const Bounds& bounds) const;
    bool flag() const;
    // Any text of at most `longest` bytes.
    std::string text(std::size_t longest) const;

    template <typename Value>
    Value word(std::span<const Word<Value>> words) const {
        if (json_->is_string()) {
            const auto& text = json_->get_ref<const std::string&>();
            for (const Word<Value>& word : words)
                if (word.name == text) return word.value;
        }
        refuse(wordRule(names(words)));
    }

    // The count of an array is checked before any of its values is read or room is reserved for them; the
    // file itself has been parsed whole by then.
    std::size_t size(const Bounds& count) const;
    Field operator[](std::size_t index) const;

    // Each of `count` values, read by `read`.
    template <typename Read>
    auto list(const Bounds& count, Read read) const {
        using Value = decltype(read(std::declval<const Field&>()));
        std::vector<Value> values;
        values.reserve(size(count));
        for (std::size_t index = 0; index < json_->size(); ++index) values.push_back(read((*this)[index]));
        return values;
    }
    std::vector<int> numbers(const Bounds& count, const Bounds& each) const;

    // Each of `count` objects, taken by `read` for what it adds to tables of its caller's.
    template <typename Read>
    void eachObject(const Bounds& count, Read read) const;

    // An object whose every member `read` must take, each under its own rule.
    template <typename Read>
    auto object(Read read) const;

    // An object whose members the author names, as coupons are named by their codes: `read(key, value)`.
    template <typename Read>
    void members(const Bounds& count, Read read) const {
        requireObject();
        requireCount(count);
        for (const auto& [key, value] : json_->items()) read(key, Field(*file_, value, below(key), written_));
    }

private:
    friend class Fields;

    template <typename Value>
    static std::vector<std::string_view> names(std::span<const Word<Value>> words) {
        std::vector<std::string_view> names;
        for (const Word<Value>& word : words) names.push_back(word.name);
        return names;
    }
    static std::string wordRule(const std::vector<std::string_view>& names);
    std::string below(std::string_view key) const;
    void requireObject() const;
    void requireCount(const Bounds& count) const;

    const std::string* file_;
    const CheckedJson* json_;
    std::string pointer_;
    const WrittenNumbers* written_;
};

// The members of one object. The object's reader asks for each by name; one that nobody asks for is refused.
class Fields {
public:
    explicit Fields(const Field& object);

    const Field& self() const { return object_; }
    Field at(std::string_view key);
    std::optional<Field> find(std::string_view key);
    bool has(std::string_view key);

    int number(std::string_view key, const Bounds& bounds) { return at(key).number(bounds); }
    int number(std::string_view key, const Bounds& bounds, int absent) {
        const auto field = find(key);
        return field ? field->number(bounds) : absent;
    }
    bool flag(std::string_view key) { return at(key).flag(); }
    bool flag(std::string_view key, bool absent) {
        const auto field = find(key);
        return field ? field->flag() : absent;
    }
    template <typename Value>
    Value word(std::string_view key, std::span<const Word<Value>> words) {
        return at(key).word(words);
    }
    template <typename Value>
    Value word(std::string_view key, std::span<const Word<Value>> words, Value absent) {
        const auto field = find(key);
        return field ? field->word(words) : absent;
    }
    std::vector<int> numbers(std::string_view key, const Bounds& count, const Bounds& each) {
        return at(key).numbers(count, each);
    }

    void requireAllRead() const;

private:
    Field object_;
    std::vector<std::string> asked_;
};

template <typename Read>
void Field::eachObject(const Bounds& count, Read read) const {
    for (std::size_t index = 0; index < size(count); ++index) (*this)[index].object(read);
}

template <typename Read>
auto Field::object(Read read) const {
    Fields fields(*this);
    if constexpr (std::is_void_v<decltype(read(fields))>) {
        read(fields);
        fields.requireAllRead();
    } else {
        auto value = read(fields);
        fields.requireAllRead();
        return value;
    }
}

// --- Ranges that only the catalogue uses; those shared with the records are in ranges.h. ---

// A piece's slot is its type's tens, and a hero has four.
inline constexpr Bounds kEquipmentTypes{0, kEquipSlots * 10 - 1};
// Names and words that the author makes up, as a weapon's or a coupon's.
inline constexpr std::size_t kShortName = 40;

// The limits of growth.json that bound fields of other files.
inline constexpr std::string_view kMaxGradeFrom = "growth.json's /limits/maxGrade";
inline constexpr std::string_view kMaxEquipmentFrom = "growth.json's /limits/maxEquipment";
inline constexpr std::string_view kMaxStartersFrom = "growth.json's /limits/maxStarters";
inline constexpr std::string_view kMaxAffectionFrom = "growth.json's /limits/maxAffection";

// --- Checks across fields. ---

// A table that play draws from, once its rows are expanded, must hold something.
void requireFilled(const std::string& table, std::size_t size);

// Ids of one table, or of tables that share a number space: a second use of an id is refused at its place.
class IdSpace {
public:
    explicit IdSpace(std::string kind) : kind_(std::move(kind)) {}
    void claim(const Field& field, std::int64_t id) { claim(field.place(), id); }
    void claim(const Place& place, std::int64_t id);

private:
    std::string kind_;
    std::set<std::int64_t> taken_;
};

// Each of `count` rows of `list`, read by `read`, whose id must be new to `ids`: the id is read as the
// member `key` and kept in `Row::*id`.
template <typename Row, typename Read>
std::vector<Row> readRows(const Field& list, const Bounds& count, IdSpace& ids, std::string_view key,
                          int Row::*id, Read read) {
    return list.list(count, [&](const Field& field) {
        return field.object([&](Fields& fields) {
            Row row = read(fields);
            ids.claim(fields.at(key), row.*id);
            return row;
        });
    });
}

// Play looks ids up with `at`, which fails the request every time it meets one that is missing.
template <typename Row>
const Row& requireRow(const Place& place, const Table<Row>& rows, long long id, std::string_view kind) {
    if (const Row* row = rows.find(id)) return *row;
    place.refuse(fmt::format("{} {} is not in the catalogue", kind, id));
}

// A hero that a player can be given: a villain has no soul, so a second one could not be paid in souls.
const HeroDef& requirePlayable(const Place& place, const Catalogue& catalogue, int hero);

// How much of a reward of `type` may be given at once: no more than a player may hold.
Bounds rewardAmounts(const Catalogue& catalogue, RewardType type);
// A reward is written ["gold", 500] for wealth, and ["item", 11, 3] or ["hero", 4001] for things with an id;
// what it names must be in `catalogue`, and its amount within what a player may hold.
Reward readReward(const Field& field, const Catalogue& catalogue);
std::vector<Reward> readRewards(const Field& field, const Catalogue& catalogue, const Bounds& count);
// Rewards given together, as a package's contents, must add up to what a player may hold.
void requireHoldable(const Field& field, std::span<const Reward> rewards);

// A table that the dice draw from, whose weights were each read under kWeight, so that none is below 0: a
// total past int's range would overflow the draw.
template <typename Choices, typename WeightOf>
void requireWeights(const std::string& table, const Choices& choices, WeightOf weightOf) {
    requireFilled(table, std::size(choices));
    const std::int64_t total = Random::totalWeight(choices, weightOf);
    if (total == 0) throw CatalogueError(table + ": every weight is 0");
    if (total > kIntMost)
        throw CatalogueError(fmt::format("{}: the weights add up past {}", table, kIntMost));
}

}  // namespace sixfold::server
