#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace sixfold {

/// The four text packs (system, interface, story and hero lines), indexed by text id.
class TextPacks {
public:
    /// One text in Korean, English and Japanese.
    using Entry = std::array<std::string, 3>;

    /// Throws, naming the file, when a pack is missing or malformed.
    static TextPacks loadLangPack(const std::filesystem::path& assetRoot);

    /// Null when the pack that the id belongs to does not have it.
    const Entry* find(int id) const;
    const std::unordered_map<int, Entry>& entries() const { return entries_; }

private:
    std::unordered_map<int, Entry> entries_;
};

}  // namespace sixfold
