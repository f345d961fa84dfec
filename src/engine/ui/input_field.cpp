/*
 * Holds the characters as UTF-32, so that one step of the caret is one character. The edits change
 * the characters, the caret or the syllable being composed and then call `refresh`, which rebuilds
 * the value and the label. A selection covers the whole text or nothing.
 */
#include "engine/ui/input_field.h"

#include <utility>

#include "engine/node.h"
#include "engine/text/label.h"
#include "engine/text/utf8.h"

namespace sixfold {

void InputField::setValue(std::string_view value) {
    // Makes `insert` replace the old text, under the same limits as typing.
    allSelected_ = true;
    insert(value);
}

void InputField::setFocused(bool focused) {
    focused_ = focused;
    // Must come before `insert`, which would otherwise clear the selected text.
    allSelected_ = false;
    insert(encodeUtf8(composing_));
    caret_ = characters_.size();
    refresh();
}

void InputField::insert(std::string_view text) {
    dropSelection();
    composing_.clear();
    for (const char32_t code : decodeUtf8(text)) {
        // Control characters, and whatever exceeds the maximum length, are dropped silently.
        if (code >= U' ' && characters_.size() < rules.maxLength) characters_.insert(caret_++, 1, code);
    }
    refresh();
}

void InputField::compose(std::string_view text) {
    if (!text.empty()) dropSelection();
    composing_ = decodeUtf8(text);
    refresh();
}

void InputField::press(EditKey key) {
    // While it composes, the keys are the input method's.
    if (!composing_.empty()) return;
    // After a dropped selection the caret is 0 and the text empty, so the erasing below removes
    // nothing more.
    if (key == EditKey::Backspace || key == EditKey::Delete) dropSelection();
    allSelected_ = key == EditKey::SelectAll;
    switch (key) {
        case EditKey::Backspace:
            if (caret_ > 0) characters_.erase(--caret_, 1);
            break;
        case EditKey::Delete: characters_.erase(caret_, 1); break;
        case EditKey::Left: caret_ -= caret_ > 0 ? 1 : 0; break;
        case EditKey::Right: caret_ = std::min(caret_ + 1, characters_.size()); break;
        case EditKey::Home: caret_ = 0; break;
        case EditKey::End:
        case EditKey::SelectAll:
        case EditKey::Enter: caret_ = characters_.size(); break;
    }
    refresh();
}

void InputField::dropSelection() {
    if (!std::exchange(allSelected_, false)) return;
    characters_.clear();
    caret_ = 0;
}

void InputField::refresh() {
    value_ = encodeUtf8(characters_);
    // The syllable goes only into this copy, not into the value.
    std::u32string shown = std::u32string(characters_).insert(caret_, composing_);
    if (rules.masked) shown.assign(shown.size(), U'•');

    Label& label = node_["Text"].setText(encodeUtf8(shown)).label();
    label.caret.reset();
    // With all selected the caret is at the end, so five characters give {5, 5} and the whole text
    // is marked.
    if (focused_) label.caret = {caret_ + composing_.size(), allSelected_ ? caret_ : composing_.size()};
    node_["Placeholder"].show(shown.empty());
}

}  // namespace sixfold
