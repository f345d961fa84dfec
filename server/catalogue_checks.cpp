/*
 * Reads single values out of parsed catalogue JSON and throws a `CatalogueError` at the first one
 * that breaks its rule. A `Field` pairs a JSON value with its pointer, and each step down to a
 * member or an element makes a new `Field` with a longer pointer, so a refusal can say exactly
 * where it stands. `Fields` remembers the keys a reader asked for, and `requireAllRead` compares
 * them with the object once the reader is done. The reward functions build on both and look ids up
 * in the catalogue, so the tables and limits they consult must be filled before they run.
 */
#include "server/catalogue_checks.h"

#include <algorithm>
#include <cmath>

#include "server/json_file.h"

namespace sixfold::server {
namespace {

constexpr std::size_t kLongestKey = 24;
constexpr std::size_t kLongestShown = 60;

// A key as it stands in a JSON pointer, cut short, with control characters escaped so that a refusal stays
// on one line.
std::string pointerStep(std::string_view key) {
    std::string step;
    // The key is cut before it is escaped, so no escape is split in half, and the finished step
    // can be longer than `kLongestKey`.
    for (const char c : clipped(key, kLongestKey)) {
        // "~" and "/" have a meaning of their own in a JSON pointer: a key "a/b" becomes "a~1b"
        // and still reads as one step. The cast below matters where char is signed, since the
        // bytes of non-ASCII text would be negative there and pass for control characters.
        if (c == '~')
            step += "~0";
        else if (c == '/')
            step += "~1";
        else if (static_cast<unsigned char>(c) < 0x20)
            step += fmt::format("\\u{:04x}", c);
        else
            step += c;
    }
    return step;
}

// A small array, as a reward, is shown as it is written; anything larger is described.
std::string shown(const CheckedJson& json) {
    // An empty array counts as small and is shown as "[]".
    const bool small =
        json.is_array() && json.size() <= 4 && std::ranges::none_of(json, [](const CheckedJson& value) {
            return value.is_structured() || (value.is_string() && value.size() > kLongestKey);
        });
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return fmt::format("{} {}", count, count == 1 ? one : many);
    };
    if (json.is_array() && !small) return "a list of " + counted(json.size(), "value", "values");
    if (json.is_object()) return "an object of " + counted(json.size(), "field", "fields");
    // Only single values get here, as larger arrays and objects have returned above.
    if (!small) return excerpt(json);
    // By default `dump` throws on invalid UTF-8, which would put another error in the place of the
    // refusal, so bad bytes are replaced instead.
    return clipped(json.dump(-1, ' ', false, CheckedJson::error_handler_t::replace), kLongestShown);
}

// Three names give "a, b or c" and two give "a or b". An empty name is shown as a pair of quotes,
// or it would vanish from the sentence.
std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index > 0) text += index + 1 == names.size() ? " or " : ", ";
        text += names[index].empty() ? "\"\"" : std::string(names[index]);
    }
    return text;
}

}  // namespace

void Place::refuse(std::string_view rule) const {
    throw CatalogueError(
        fmt::format("{}: {} is {}: {}", file, pointer.empty() ? "the file" : pointer, shown, rule));
}

Place Field::place() const {
    // Written numbers are looked up by the address of the JSON value. A `Field` must therefore
    // point into the parsed document itself: a copied value would not be found and would be shown
    // as parsed.
    if (written_) {
        if (const auto number = written_->find(json_); number != written_->end())
            return {*file_, pointer_, clipped(number->second, kLongestShown)};
    }
    return {*file_, pointer_, shown(*json_)};
}

void Field::refuse(std::string_view rule) const {
    place().refuse(rule);
}

int Field::number(const Bounds& bounds) const {
    const std::optional<std::int64_t> value = wholeNumber<std::int64_t>(*json_);
    if (!value || !bounds.holds(*value)) {
        // A whole number outside its bounds ends here, since `refuse` does not return. What
        // follows handles values that are not whole numbers.
        if (value) refuse(bounds.rule());
        // 6e3 is read as 6000.0, which looks whole: the author is told what makes it a fraction.
        const double* fraction = json_->get_ptr<const double*>();
        // `fraction` is null unless the value is a floating-point number. So a string or 2.5 gets
        // the plain wording, and 6e3 the one about how it is written.
        const bool whole = fraction && std::trunc(*fraction) == *fraction && std::abs(*fraction) < 1e18;
        refuse(fmt::format(
            "{}a whole number from {} to {}",
            whole ? "it is written with an exponent or a fraction: it must be written as " : "it must be ",
            bounds.least, bounds.most));
    }
    // The cast keeps the value only while the bounds themselves lie within int's range.
    return static_cast<int>(*value);
}

bool Field::flag() const {
    if (!json_->is_boolean()) refuse("it must be true or false");
    return json_->get<bool>();
}

std::string Field::text(std::size_t longest) const {
    // The type is tested first because `get_ref` throws on anything but a string. The length is in
    // bytes, so a non-ASCII character counts more than once.
    if (!json_->is_string() || json_->get_ref<const std::string&>().size() > longest)
        refuse(fmt::format("it must be a text of at most {} bytes", longest));
    return json_->get<std::string>();
}

std::string Field::wordRule(const std::vector<std::string_view>& names) {
    return "it must be " + joined(names);
}

std::size_t Field::size(const Bounds& count) const {
    // The type needs its own test: `size()` also counts an object's members and gives 1 for a
    // number, so either could pass the count alone.
    if (!json_->is_array())
        refuse(fmt::format("it must be a list of from {} to {} values", count.least, count.most));
    requireCount(count);
    return json_->size();
}

// The index is not checked, and reading past the end of a const array is undefined, so callers go
// through `size` first.
Field Field::operator[](std::size_t index) const {
    return Field(*file_, (*json_)[index], fmt::format("{}/{}", pointer_, index), written_);
}

std::vector<int> Field::numbers(const Bounds& count, const Bounds& each) const {
    return list(count, [&](const Field& value) { return value.number(each); });
}

std::string Field::below(std::string_view key) const {
    return pointer_ + "/" + pointerStep(key);
}

void Field::requireObject() const {
    if (!json_->is_object()) refuse("it must be an object of named fields");
}

void Field::requireCount(const Bounds& count) const {
    if (!count.holds(static_cast<std::int64_t>(json_->size()))) {
        const std::string rule = fmt::format("it must hold from {} to {} {}", count.least, count.most,
                                             json_->is_object() ? "fields" : "values");
        // `from` names the setting behind a limit, so that the author learns which other value to
        // look at.
        refuse(count.from.empty() ? rule : fmt::format("{}, by {}", rule, count.from));
    }
}

Fields::Fields(const Field& object) : object_(object) {
    object_.requireObject();
}

std::optional<Field> Fields::find(std::string_view key) {
    // The key is noted before the lookup, so an optional field that is absent still appears among
    // the known names when another is refused.
    asked_.emplace_back(key);
    const auto member = object_.json_->find(key);
    if (member == object_.json_->end()) return std::nullopt;
    return Field(*object_.file_, *member, object_.below(key), object_.written_);
}

Field Fields::at(std::string_view key) {
    std::optional<Field> field = find(key);
    // There is no value to quote, so this throws directly rather than through a `Place`, with the
    // pointer the member would have had.
    if (!field) throw CatalogueError(fmt::format("{}: {} is missing", *object_.file_, object_.below(key)));
    return *field;
}

bool Fields::has(std::string_view key) {
    // Testing for a key counts as reading it, so `requireAllRead` accepts the member. Its value is
    // checked only if the reader also fetches it.
    asked_.emplace_back(key);
    return object_.json_->contains(key);
}

void Fields::requireAllRead() const {
    for (const auto& [key, value] : object_.json_->items()) {
        if (std::ranges::find(asked_, key) != asked_.end()) continue;
        // Keys may have been asked for more than once, by `has` and then `at` for instance, so the
        // list is sorted and repeats dropped. The views point into `asked_`, which stays unchanged
        // here.
        std::vector<std::string_view> known(asked_.begin(), asked_.end());
        std::sort(known.begin(), known.end());
        known.erase(std::unique(known.begin(), known.end()), known.end());
        Field(*object_.file_, value, object_.below(key), object_.written_)
            .refuse("no such field is read here, so it may be misspelt: the fields are " + joined(known));
    }
}

void requireFilled(const std::string& table, std::size_t size) {
    if (size == 0) throw CatalogueError(table + ": nothing to draw from");
}

void IdSpace::claim(const Place& place, std::int64_t id) {
    if (!taken_.insert(id).second) place.refuse(fmt::format("another {} has the id {}", kind_, id));
}

const HeroDef& requirePlayable(const Place& place, const Catalogue& catalogue, int hero) {
    // The result refers to a row inside `catalogue`, so it must not be kept beyond the life of
    // that table or across a change to it.
    const HeroDef& def = requireRow(place, catalogue.heroes, hero, "hero");
    if (!def.playable()) place.refuse(fmt::format("hero {} is one that no player can own", hero));
    return def;
}

namespace {

// The words of the one spelling table that saves are read by too.
std::vector<Word<RewardType>> rewardWords() {
    // A `Word` holds only a view of its name, and `readReward` keeps this list for the whole run,
    // so the text of the spellings must live as long.
    std::vector<Word<RewardType>> words;
    for (const RewardSpelling& spelling : rewardSpellings()) words.push_back({spelling.name, spelling.type});
    return words;
}

// What a reward names must be there.
void checkNamed(const Place& place, const Catalogue& catalogue, const Reward& reward) {
    switch (reward.type) {
        case RewardType::kHero: requirePlayable(place, catalogue, reward.id); return;
        case RewardType::kEquipment: requireRow(place, catalogue.equipment, reward.id, "equipment"); return;
        case RewardType::kItem: requireRow(place, catalogue.items, reward.id, "item"); return;
        case RewardType::kSkin: {
            // A skin's id is its hero's with the skin's number in two more digits.
            const HeroDef* hero = catalogue.heroes.find(reward.id / 100);
            // Skin 400102 is number 2 of hero 4001, which needs at least three skins, as they are
            // indexed from 0.
            if (!hero || reward.id % 100 >= std::ssize(hero->skins))
                place.refuse(fmt::format("skin {} is not in the catalogue", reward.id));
            return;
        }
        default: return;
    }
}

}  // namespace

Bounds rewardAmounts(const Catalogue& catalogue, RewardType type) {
    switch (type) {
        // Given once, whatever the amount says, so it says 1.
        case RewardType::kHero:
        case RewardType::kSkin: return {1, 1};
        // Pieces that cannot be held wait in letters of a few each, so a larger amount would fill the box.
        case RewardType::kEquipment: return {1, catalogue.limits.maxEquipment, kMaxEquipmentFrom};
        default: return kAmount;
    }
}

Reward readReward(const Field& field, const Catalogue& catalogue) {
    const std::size_t size = field.size({2, 3});
    static const std::vector<Word<RewardType>> kRewardWords = rewardWords();
    Reward reward{field[0].word<RewardType>(kRewardWords)};
    const bool hasId = spellingOf(reward.type).hasId;
    // Without this, a third value after a kind of wealth would be ignored silently.
    if (!hasId && size == 3) field.refuse("a reward of wealth is written [kind, amount]");
    if (hasId) reward.id = field[1].number({0, kIntMost});
    checkNamed(field.place(), catalogue, reward);
    const std::size_t amount = hasId ? 2 : 1;
    // Only a reward with an id can leave its amount out. ["item", 11, 3] has size 3 and reads
    // index 2, while ["hero", 4001] has size 2 and gets 1.
    reward.amount = amount < size ? field[amount].number(rewardAmounts(catalogue, reward.type)) : 1;
    return reward;
}

std::vector<Reward> readRewards(const Field& field, const Catalogue& catalogue, const Bounds& count) {
    return field.list(count, [&](const Field& reward) { return readReward(reward, catalogue); });
}

void requireHoldable(const Field& field, std::span<const Reward> rewards) {
    for (const Reward& reward : rewards) {
        // The sum is 64 bits wide because several amounts that each fit an int may not fit one
        // together. Two rewards ["item", 11, 3] count as 6 of item 11, while another item is
        // summed apart.
        std::int64_t total = 0;
        for (const Reward& other : rewards)
            if (other.type == reward.type && other.id == reward.id) total += other.amount;
        if (total > kMostHeld) {
            field.refuse(fmt::format("they give {} of {} together, more than the {} a player may hold", total,
                                     spellingOf(reward.type).name, kMostHeld));
        }
    }
}

}  // namespace sixfold::server
