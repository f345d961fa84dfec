/*
 * Reads four JSON files into one map from id to a triple of texts, and looks ids up in that map.
 * The number range of an id decides which file owns it, so a row that sits in another file is
 * skipped.
 */
#include "core/text_packs.h"

#include "core/json_file.h"
#include "core/text_format.h"

namespace sixfold {
namespace {

struct Pack {
    const char* file;
    const char* member;
};

constexpr Pack kSystem{"04_text/00000000_System.json", "system"};
constexpr Pack kUi{"04_text/00090000_Ui.json", "ui"};
constexpr Pack kScenario{"04_text/10000000_Scenario.json", "scenario"};
constexpr Pack kCharacter{"04_text/100000000_Character.json", "character"};

// The ranges leave gaps, and an id in a gap belongs to kSystem: 95,000 gives kUi, but 100,000 and
// 20,000,000 both give kSystem.
const Pack* packOf(int id) {
    if (id >= 100'000'000) return &kCharacter;
    if (id >= 10'000'000 && id <= 19'999'999) return &kScenario;
    if (id >= 90'000 && id <= 99'999) return &kUi;
    return &kSystem;
}

}  // namespace

TextPacks TextPacks::loadLangPack(const std::filesystem::path& assetRoot) {
    TextPacks packs;
    for (const Pack* pack : {&kSystem, &kUi, &kScenario, &kCharacter}) {
        readJsonFile(assetRoot / pack->file, [&](const Reply& document) {
            for (const Reply& row : document[pack->member]) {
                const int id = row["idx"].integer();
                Entry entry{withLineBreaks(row["kr"].text()), withLineBreaks(row["en"].text()),
                            withLineBreaks(row["jp"].text())};
                // try_emplace keeps the first row when an id occurs twice in its file.
                if (packOf(id) == pack) packs.entries_.try_emplace(id, std::move(entry));
            }
        });
    }
    return packs;
}

const TextPacks::Entry* TextPacks::find(int id) const {
    const auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace sixfold
