#pragma once

#include <string>
#include <string_view>

namespace sixfold {

class Node;

enum class EditKey { Backspace, Delete, Left, Right, Home, End, SelectAll, Enter };

/// A line of text that the player types. It shows in its node's child "Text", or "Placeholder" shows
/// while it is empty.
class InputField {
public:
    struct Rules {
        bool masked = false;
        std::size_t maxLength = 64;  ///< in characters
    };

    explicit InputField(Node& node) : node_(node) {}

    const std::string& value() const { return value_; }
    void setValue(std::string_view value);

    /// A syllable that is still being composed is kept when the field loses the focus.
    void setFocused(bool focused);
    void insert(std::string_view text);
    /// Shows the syllable that the input method is composing; it is not part of the value yet.
    void compose(std::string_view text);
    void press(EditKey key);

    Rules rules;

private:
    void dropSelection();
    void refresh();

    Node& node_;
    std::string value_;
    std::u32string characters_;
    std::u32string composing_;
    std::size_t caret_ = 0;
    bool focused_ = false;
    bool allSelected_ = false;
};

}  // namespace sixfold
