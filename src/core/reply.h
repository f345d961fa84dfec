#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sixfold {

/// A reply is not JSON, lacks something that was asked of it, or holds a value of the wrong kind.
class UnreadableReply : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class Record>
class Fields;

/// A view of one value in a JSON reply, cheap to copy and safe to keep. Every scalar is read from its text,
/// so 12 and "12" are the same. Whatever cannot be read throws UnreadableReply, so a reader takes all it
/// needs into locals first, and only then changes its records:
///
///     const Fields<itemStr> kItemFields{{"idx", &itemStr::idx}, {"img", &itemStr::img}};
///
///     auto items = reply["item"].list(kItemFields);
///     const int gold = reply["user"][0]["gold"].integer();
///     for (const Reply& row : reply["hero"]) ...
class Reply {
public:
    struct Value;

    /// Walks the elements of an array.
    struct Iterator {
        Reply operator*() const { return (*array)[index]; }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;

        const Reply* array;
        int index;
    };

    static Reply parse(std::string_view json);

    /// The result code of a whole reply: 0 for success, otherwise usually the id of a message.
    int code() const { return (*this)["code"]["type"].integer(); }

    Reply operator[](std::string_view key) const;
    Reply operator[](int index) const;
    /// Whether this is an object with such a member, and the member is not null.
    bool has(std::string_view key) const;
    std::vector<std::string> keys() const;

    int size() const;
    bool empty() const { return size() == 0; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    int integer() const;
    std::int64_t int64() const;
    /// A number that may have a fraction, within the range of an int.
    double real() const;
    /// true, false, or an integer, of which only 0 is false.
    bool boolean() const;
    std::string text() const;

    /// This object as a record. Fields that the table leaves out keep their values from `startFrom`.
    template <class Record>
    Record read(const Fields<Record>& fields, std::type_identity_t<Record> startFrom = {}) const {
        fields.fill(startFrom, *this);
        return startFrom;
    }

    /// This array as records, each read as by read().
    template <class Record>
    std::vector<Record> list(const Fields<Record>& fields,
                             const std::type_identity_t<Record>& startFrom = {}) const {
        std::vector<Record> records(static_cast<std::size_t>(size()), startFrom);
        int index = 0;
        for (Record& record : records) fields.fill(record, (*this)[index++]);
        return records;
    }

    /// Reads this scalar as the type of `target`.
    void into(int& target) const { target = integer(); }
    void into(std::int64_t& target) const { target = int64(); }
    void into(float& target) const { target = static_cast<float>(real()); }
    void into(double& target) const { target = real(); }
    void into(bool& target) const { target = boolean(); }
    void into(std::string& target) const { target = text(); }
    template <class Enum>
    requires std::is_enum_v<Enum>
    void into(Enum& target) const { target = static_cast<Enum>(integer()); }

    /// The member whose key is `pattern` with `number` in place of "{0}".
    Reply numbered(std::string_view pattern, int number) const;

private:
    explicit Reply(std::shared_ptr<const Value> value) : value_(std::move(value)) {}
    [[noreturn]] void fail(std::string_view problem) const;

    std::shared_ptr<const Value> value_;
};

/// Marks a floating-point field whose value must arrive as an integer.
constexpr struct WholeNumber {
} kWholeNumber;

/// One line of a field table. It takes these forms:
///
///     {"gold", &mainstr::gold}                    any type that Reply::into() takes
///     {"px", &dSkinStr::px, kWholeNumber}         an integer kept as a float or a double
///     {"up{0}Soul", &heroGradeStr::upSoul}        a std::array from "up1Soul", "up2Soul"...
///     {"hIdx{0}", &unitStr::hIdx, 0}              the same, counted from 0
///     {"bHave", [](skinStr& skin, const Reply& value) { ... }}
template <class Record>
struct Field {
    template <class Type, class Owner>
    Field(const char* key, Type Owner::*member)
        : fill([=](Record& record, const Reply& object) { object[key].into(record.*member); }) {}

    template <std::floating_point Type, class Owner>
    Field(const char* key, Type Owner::*member, WholeNumber)
        : fill([=](Record& record, const Reply& object) {
              record.*member = static_cast<Type>(object[key].integer());
          }) {}

    template <class Type, std::size_t Size, class Owner>
    Field(const char* pattern, std::array<Type, Size> Owner::*member, int first = 1)
        : fill([=](Record& record, const Reply& object) {
              int number = first;
              for (Type& element : record.*member) object.numbered(pattern, number++).into(element);
          }) {}

    Field(const char* key, void (*read)(Record&, const Reply& value))
        : fill([=](Record& record, const Reply& object) { read(record, object[key]); }) {}

    /// For a field that is read from several keys.
    explicit Field(std::function<void(Record&, const Reply& object)> read) : fill(std::move(read)) {}

    std::function<void(Record&, const Reply& object)> fill;
};

/// A table that says which key of a reply fills which field of a record. Every key in it is required.
template <class Record>
class Fields {
public:
    Fields(std::initializer_list<Field<Record>> fields) : fields_(fields) {}

    /// This table and some more lines, for a reply that says more about the same record.
    Fields with(std::initializer_list<Field<Record>> more) const {
        Fields all = *this;
        all.fields_.insert(all.fields_.end(), more);
        return all;
    }

    void fill(Record& record, const Reply& object) const {
        for (const Field<Record>& field : fields_) field.fill(record, object);
    }

private:
    std::vector<Field<Record>> fields_;
};

}  // namespace sixfold
