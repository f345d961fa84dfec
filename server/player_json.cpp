#include <fmt/core.h>

#include <optional>
#include <utility>

#include "server/json_file.h"
#include "server/player.h"

namespace sixfold::server {
namespace {

template <typename Value, typename = void>
struct SavedSerializer;

// Saves are read through a JSON type of their own, whose conversions check every number against the
// field it goes into, wherever that field sits: nlohmann's own conversion wraps a number that does not fit.
using SavedJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                       double, std::allocator, SavedSerializer>;

// A value that its field cannot take, and the place in the record where it stands.
struct Misfit {
    const SavedJson* place;
    std::string problem;
};

// The whole number that `json` holds, if `Number` can hold it too. A number with a fraction or an exponent
// is refused, as is one past 64 bits, which the parser has already rounded.
template <typename Number>
std::optional<Number> wholeNumber(const SavedJson& json) {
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
Value checkedNumber(const SavedJson& json) {
    if constexpr (std::is_enum_v<Value>) {
        return static_cast<Value>(checkedNumber<std::underlying_type_t<Value>>(json));
    } else {
        const std::optional<Value> number = wholeNumber<Value>(json);
        if (!number) throw Misfit{&json, "cannot hold " + json.dump()};
        return *number;
    }
}

template <typename Value, typename>
struct SavedSerializer {
    static void from_json(const SavedJson& json, Value& value) {
        try {
            if constexpr ((std::is_integral_v<Value> && !std::is_same_v<Value, bool>) ||
                          std::is_enum_v<Value>) {
                value = checkedNumber<Value>(json);
            } else {
                nlohmann::adl_serializer<Value>::from_json(json, value);
            }
        } catch (const Misfit&) {
            throw;
        } catch (const std::exception& error) {
            // Caught where it arose, so that the message can say where that was.
            throw Misfit{&json, std::string("is unreadable: ") + error.what()};
        }
    }

    template <typename Given>
    static auto to_json(SavedJson& json, Given&& value)
        -> decltype(nlohmann::adl_serializer<Value>::to_json(json, std::forward<Given>(value))) {
        nlohmann::adl_serializer<Value>::to_json(json, std::forward<Given>(value));
    }
};

// The JSON pointer of `place` within `record`.
bool findPlace(const SavedJson& record, const SavedJson* place, std::string& pointer) {
    if (&record == place) return true;
    if (!record.is_structured()) return false;
    const std::size_t length = pointer.size();
    for (const auto& entry : record.items()) {
        pointer += "/" + entry.key();
        if (findPlace(entry.value(), place, pointer)) return true;
        pointer.resize(length);
    }
    return false;
}

}  // namespace

void from_json(const SavedJson& json, Reward& reward) {
    reward = readReward(json);
}

void to_json(SavedJson& json, const Reward& reward) {
    json = rewardJson<SavedJson>(reward);
}

// nlohmann's NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, written for the save's own JSON type. A field
// that an older save lacks keeps its default.
#define SIXFOLD_SAVED(Type, ...)                                                                \
    void to_json(SavedJson& nlohmann_json_j, const Type& nlohmann_json_t) {                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    void from_json(const SavedJson& nlohmann_json_j, Type& nlohmann_json_t) {                   \
        const Type nlohmann_json_default_obj;                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }

SIXFOLD_SAVED(Gauge, amount, since)
SIXFOLD_SAVED(Wallet, gold, runes, premiumRunes, freePasses, skinTickets, stamina, passes)
SIXFOLD_SAVED(Attributes, str, wis, dex, luk)
SIXFOLD_SAVED(Hero, id, gradeUps, rein, reinforced, skinNumber, affection, married, health, healsAt,
              skillLevel, skillUpEndsAt)
SIXFOLD_SAVED(Unit, id, level, exp, starter, heroes, soldierClass, formation)
SIXFOLD_SAVED(Equipment, id, kind, wearer)
SIXFOLD_SAVED(StageRecord, tries, wins, rank)
SIXFOLD_SAVED(OpenBattle, stage, units)
SIXFOLD_SAVED(Post, id, type, code, text, sentAt, attachments)
SIXFOLD_SAVED(Tally, count, period)
SIXFOLD_SAVED(Attendance, days, lastDay)
SIXFOLD_SAVED(DeedMark, period, deeds)
SIXFOLD_SAVED(Ware, goods, forRunes, price)
SIXFOLD_SAVED(ShopStock, period, wares)
SIXFOLD_SAVED(Player, name, edition, joinedAt, bannedUntil, lastLoginDay, scenario, mainHero, wallet, heroes,
              units, equipment, items, skins, lastSerial, stages, battle, lastStage, posts, boards,
              goodsBought, staminaBought, coupons, shop, freeSummons, deeds, dayStart, weekStart, questClaims)

std::string toJson(const Player& player) {
    return SavedJson(player).dump();
}

// A record whose numbers do not fit their fields is refused whole: read wrapped, it would be saved back so.
Player playerFromJson(const std::string& text) {
    const SavedJson record = SavedJson::parse(text);
    try {
        return record.get<Player>();
    } catch (const Misfit& misfit) {
        std::string pointer;
        findPlace(record, misfit.place, pointer);
        throw std::runtime_error(fmt::format("field {} {}", pointer, misfit.problem));
    }
}

}  // namespace sixfold::server
