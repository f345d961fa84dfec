#pragma once

#include <set>
#include <string>

#include "core/text_format.h"
#include "core/text_ids.h"
#include "core/text_packs.h"

namespace sixfold {

struct globalScp;

/// Everything the player reads, by text id, in the language and with the player's name of the moment.
class Texts {
public:
    Texts(TextPacks packs, const globalScp& globals) : packs_(std::move(packs)), globals_(globals) {}

    /// "NULL" when no pack has the id.
    std::string getText(int id) const;
    std::string getTextLang(int id, int language) const;
    bool has(int id) const { return packs_.find(id) != nullptr; }

    /// The text with its placeholders filled; see formatText().
    template <class... Arguments>
    std::string format(int id, const Arguments&... arguments) const {
        return formatText(getText(id), arguments...);
    }

    /// Seconds as hours, minutes and seconds in words. Parts that are zero are left out of all three forms.
    std::string getTimeString(double time) const;
    /// The same, beginning with days.
    std::string getTimeStringDay(double time) const;
    /// As a clock, such as "1:30"; from 25 hours on, as a number of days.
    std::string getTimeStringSimple(double time) const;

    /// The ids asked for in vain so far.
    const std::set<int>& missing() const { return missing_; }

private:
    TextPacks packs_;
    const globalScp& globals_;
    mutable std::set<int> missing_;
};

/// The text id of an equipment type's name.
int getEquipTypeNum(int type);

}  // namespace sixfold
